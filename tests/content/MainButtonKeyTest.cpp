// Enter and Space press the shown screen's main button, screen by screen through the real game
// scene: the home screen's PLAY, CLAIM on the level-complete screen, and in the chest room out of
// keys the fresh keys when the coins cover them, else "no thanks".
#include <gtest/gtest.h>

#include <functional>

#include "content/ChestRoomContent.h"
#include "game/progress/StoreKeys.h"
#include "tests/content/RewardFlow.h"

using namespace contenttest;
using engine::Key;
using game::GameState;
using game::Panels;

namespace {

void Press(GameSceneFixture& f, Key key) {
  engine::Input::Get().InjectKey(key, true);
  f.Frames();
  engine::Input::Get().InjectKey(key, false);
  f.Frames();
}

// A won level that brings the third key, claimed, and the three keys spent on chests: the
// offers are up 1 s after the last, before any prize is banked (2.9 s after its chest).
void InRoomOutOfKeys(GameSceneFixture& f, int keyPrice) {
  f.Frames();
  engine::Prefs().SetInt("Key", 2);
  engine::Prefs().SetInt("Coin", 1000);
  WinRace(f, 0, {1});
  f.Seconds(2.1);
  f.Tap(f.CentreOf("Claim Button"));
  f.Seconds(3.0);
  ASSERT_TRUE(f.Shown(Panels::ChestPanel));
  Room(f)->keyPrice = keyPrice;
  for (int chest : {0, 1, 2}) {
    f.Tap(f.CentreOf(ChestName(chest)));
    f.Seconds(0.6);
  }
  f.Seconds(0.6);
  ASSERT_TRUE(f.FindAnywhere("No Thanks Button")->ActiveInHierarchy());
}

}  // namespace

TEST(MainButtonKey, EnterOrSpacePressesTheShownScreensMainButton) {
  struct Case {
    const char* name;
    std::function<void(GameSceneFixture&)> reach;  // up to the screen, the key not yet pressed
    std::function<void(GameSceneFixture&)> after;  // what the press must have done
  };
  const Case cases[] = {
      {"home: play",
       [](GameSceneFixture& f) {
         f.Frames();
         f.Seconds(0.9);
         ASSERT_TRUE(f.Shown(Panels::HomePanel));
       },
       [](GameSceneFixture& f) {
         f.Seconds(4.2);
         EXPECT_TRUE(f.Manager()->CheckState(GameState::Play)) << "the countdown ran and the race is on";
       }},
      {"level complete: claim",
       [](GameSceneFixture& f) {
         f.Frames();
         engine::Prefs().SetInt("Coin", 20);
         WinRace(f, 4, {1});
         f.Seconds(2.1);
         ASSERT_TRUE(f.Shown(Panels::LevelCompletePanel));
       },
       [](GameSceneFixture& f) {
         f.Seconds(1.75);
         EXPECT_EQ(engine::Prefs().GetInt("Coin", 0), 20 + 12) << "the run's coins banked";
         EXPECT_EQ(engine::Prefs().GetInt("Level", 1), 2);
       }},
      {"chest room out of keys, coins for more: fresh keys",
       [](GameSceneFixture& f) { InRoomOutOfKeys(f, content::kFreshKeysPrice); },
       [](GameSceneFixture& f) {
         EXPECT_EQ(Room(f)->KeyCount(), 3);
         EXPECT_EQ(game::StoredKeys(), 3);
         EXPECT_FALSE(Room(f)->IsLeaving());
       }},
      {"chest room out of keys, too few coins: no thanks",
       [](GameSceneFixture& f) { InRoomOutOfKeys(f, 1000000); },
       [](GameSceneFixture& f) {
         EXPECT_TRUE(Room(f)->IsLeaving());
         EXPECT_EQ(Room(f)->KeyCount(), 0);
       }},
  };
  for (const Case& c : cases) {
    for (Key key : {Key::Enter, Key::Space}) {
      SCOPED_TRACE(std::string(c.name) + (key == Key::Enter ? ", Enter" : ", Space"));
      GameSceneFixture f;
      c.reach(f);
      if (testing::Test::HasFatalFailure()) return;
      Press(f, key);
      c.after(f);
    }
  }
}
