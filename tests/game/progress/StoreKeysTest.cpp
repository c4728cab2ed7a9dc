/*
 * Pins what the typed reads of the store hand out when a value is missing or out of range: coins
 * and keys never read below 0, level and session never below 1, and a setting is on unless 0 is
 * stored. Each case sets up a new engine and Storage before it touches Prefs(), so a missing key
 * really is missing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "game/progress/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/Storage.h"

namespace {

struct StoreFixture {
  engine::Engine engine{1};
  StoreFixture() { engine.SetService<engine::Storage>(std::make_shared<engine::Storage>()); }
};

// What each typed read gives for a missing, a damaged and a plain stored value.
TEST(StoreKeys, ReadsTakeMissingAndDamagedValuesTheSafeWay) {
  struct Case {
    const char* key;
    // When false, the key is left unwritten and `stored` is ignored.
    bool store;
    int stored;
    int (*read)();
    int expected;
  };
  const Case cases[] = {
      {game::kCoinKey, false, 0, game::StoredCoins, 0},
      {game::kCoinKey, true, -40, game::StoredCoins, 0},
      {game::kCoinKey, true, INT_MAX, game::StoredCoins, INT_MAX},
      {game::kChestKeysKey, false, 0, game::StoredKeys, 0},
      {game::kChestKeysKey, true, -1, game::StoredKeys, 0},
      {game::kChestKeysKey, true, 2, game::StoredKeys, 2},
      {game::kLevelKey, false, 0, game::StoredLevel, 1},
      {game::kLevelKey, true, 0, game::StoredLevel, 1},
      {game::kLevelKey, true, 7, game::StoredLevel, 7},
      {game::kSessionKey, false, 0, game::StoredSession, 1},
      {game::kSessionKey, true, -3, game::StoredSession, 1},
      {game::kSessionKey, true, 12, game::StoredSession, 12},
  };
  // The INT_MAX case shows that a large coin total is passed through without an upper cap.
  for (const Case& c : cases) {
    StoreFixture f;
    if (c.store) engine::Prefs().SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected) << c.key << (c.store ? " stored as " + std::to_string(c.stored) : " missing");
  }
}

TEST(StoreKeys, KeysAreNeverStoredBelowZero) {
  StoreFixture f;
  game::StoreKeys(-2);
  // The default of 99 tells a stored 0 from a key that was not written: had StoreKeys(-2) skipped
  // the write, 99 would come back.
  EXPECT_EQ(engine::Prefs().GetInt(game::kChestKeysKey, 99), 0);
}

TEST(StoreKeys, ASettingIsOnUntilThePlayerSwitchesItOff) {
  StoreFixture f;
  EXPECT_TRUE(game::SettingOn(game::kSoundOnKey)) << "missing";
  engine::Prefs().SetInt(game::kSoundOnKey, 0);
  EXPECT_FALSE(game::SettingOn(game::kSoundOnKey));
  EXPECT_TRUE(game::SettingOn(game::kHapticsOnKey)) << "one setting leaves the other alone";
  engine::Prefs().SetInt(game::kHapticsOnKey, 5);
  EXPECT_TRUE(game::SettingOn(game::kHapticsOnKey)) << "anything but 0 is on";
}

}  // namespace
