/*
 * Follows a burst of interface coins from its spawn point to the total counter. Each coin drifts
 * under the burst object for a random time, is then moved under the target and shrinks while it
 * slides there, and gives one light pulse on arrival. A separate timer removes it 2.5 s after its
 * first frame, so a burst also clears up when its target or panel goes away.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rewards/CanvasPlacement.h"
#include "platform/ui/Ui.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/LogCapture.h"

using namespace rewardtest;

namespace {

// A burst on the level-complete canvas, shown, with the panel's own sequences left out.
struct BurstFixture : RewardsFixture {
  game::SpreadCollectable* burst = nullptr;
  engine::GameObject* target = nullptr;

  explicit BurstFixture(int spawnCount, int range) : RewardsFixture(Options(spawnCount, range)) {
    Frames();
    engine::GameObject* panel = PanelObject(game::Panels::LevelCompletePanel);
    panel->SetActive(true);
    burst = panel->GetComponentInChildren<game::SpreadCollectable>();
    target = Find("Total Icon");
  }
  // Static because it runs before the base class is constructed, when no member can be used yet.
  static RewardOptions Options(int spawnCount, int range) {
    RewardOptions o;
    o.burstSpawnCount = spawnCount;
    o.spreadRange = range;
    return o;
  }
  // Inactive coins are included, so an empty list means destroyed and not merely hidden with a
  // panel.
  std::vector<game::UICoin*> Coins() { return Scene().FindObjectsOfType<game::UICoin>(true); }
};

}  // namespace

TEST(SpreadCollectable, SpawnMakesOneMoreCoinThanTheCountAndDrawsItsRates) {
  struct Case { int spawnCount; int made; };
  // The count is inclusive: 4 makes 5 coins, 0 still makes one, and -1 is the value that makes
  // none.
  for (const Case c : {Case{-1, 0}, Case{0, 1}, Case{4, 5}}) {
    BurstFixture f(c.spawnCount, 0);
    // Each rate is one of two whole numbers drawn before Spawn(), so the test accepts either.
    EXPECT_TRUE(f.burst->speed == 8 || f.burst->speed == 9) << f.burst->speed;
    EXPECT_TRUE(f.burst->spreadSpeed == 2 || f.burst->spreadSpeed == 3) << f.burst->spreadSpeed;
    f.burst->Spawn();
    EXPECT_EQ(static_cast<int>(f.Coins().size()), c.made) << "spawnCount " << c.spawnCount;
    for (game::UICoin* coin : f.Coins()) EXPECT_EQ(coin->GetGameObject().Parent(), &f.burst->GetGameObject());
  }
}

TEST(UICoin, EachCoinArrivesOnceBetweenOnePointSixAndTwoSecondsAndIsGoneAtTwoAndAHalf) {
  BurstFixture f(4, 0);
  // Taken in screen space, because a coin's local position changes meaning when its parent
  // changes.
  const engine::Vec2 birth = engine::Ui::Get().ScreenPivot(*f.burst->GetComponent<engine::RectTransform>());
  f.burst->Spawn();
  const double born = f.Now();
  f.Frames();  // the coins' first frame
  for (game::UICoin* coin : f.Coins()) {
    EXPECT_EQ(coin->SpreadPosition(), engine::Vec3(0.0f)) << "no range: the drift ends where it began";
    EXPECT_GE(coin->RandomDelay(), 0.8f);
    EXPECT_LE(coin->RandomDelay(), 1.0f);
    EXPECT_EQ(coin->GetTransform().LocalScale(), engine::Vec3(f.burst->startSize));
  }
  std::vector<double> arrivals;
  size_t seen = 0;
  while (f.Now() - born < 2.6) {
    f.Frames();
    // The index seen keeps its place in the pulse list, so each pulse is timed on the frame it
    // first appears and is counted once.
    for (; seen < f.haptics->presets.size(); ++seen) {
      EXPECT_EQ(f.haptics->presets[seen], kLightPreset);
      arrivals.push_back(f.Now() - born);
    }
    // Stops short of 2.5 s, when the coins start to be destroyed.
    if (f.Now() - born < 2.45) {
      for (game::UICoin* coin : f.Coins()) {
        if (coin->IsSpread()) {
          EXPECT_NEAR(glm::distance(engine::Ui::Get().ScreenPivot(*coin->GetComponent<engine::RectTransform>()), birth), 0.0f, 0.01f);
        } else {
          EXPECT_EQ(coin->GetGameObject().Parent(), f.target) << "it hangs under the counter once it flies";
        }
      }
    }
  }
  ASSERT_EQ(arrivals.size(), 5u) << "one light pulse per coin";
  for (double t : arrivals) {
    // The limits are twice the 0.8 and 1.0 s bounds of RandomDelay(). The upper one allows a
    // further frame, because an arrival is noticed only after its frame has run.
    EXPECT_GE(t, 1.6 - 1e-6);
    EXPECT_LE(t, 2.0 + 1.0 / 60.0 + 1e-6);
  }
  EXPECT_EQ(f.target->GetComponent<engine::Animator>()->CurrentState(), "CollectableScale");
  EXPECT_EQ(f.Coins().size(), 0u) << "every coin is destroyed 2.5 s after its first frame";
}

TEST(UICoin, DriftsWithinTheRangeThenSlidesIntoTheTargetWhileShrinking) {
  BurstFixture f(9, 200);
  f.burst->Spawn();
  f.Frames();
  for (game::UICoin* coin : f.Coins()) {
    const engine::Vec3 d = coin->SpreadPosition();
    EXPECT_GE(d.x, -200.0f);
    EXPECT_LT(d.x, 200.0f);
    EXPECT_GE(d.y, -200.0f);
    EXPECT_LT(d.y, 200.0f);
    EXPECT_EQ(d.z, 0.0f);
  }
  // With the frame already run this makes about 0.797 s, just under the shortest drift.
  f.Seconds(0.78);  // every coin is still drifting (the shortest drift is 0.8 s)
  for (game::UICoin* coin : f.Coins()) {
    ASSERT_TRUE(coin->IsSpread());
    // Both positions are relative to the burst object, so their distance is the drift still to go.
    const float left = glm::distance(engine::Vec2(game::LocalPosition(coin->GetGameObject())), engine::Vec2(coin->SpreadPosition()));
    EXPECT_LT(left, 0.25f * glm::length(engine::Vec2(coin->SpreadPosition())) + 0.5f) << "most of the way there";
  }
  f.Seconds(1.0);  // every coin flies now, at most 1 s after it began
  for (game::UICoin* coin : f.Coins()) {
    ASSERT_FALSE(coin->IsSpread());
    EXPECT_LT(coin->GetTransform().LocalScale().x, f.burst->startSize);
  }
  f.Seconds(0.62);  // 2.4 s: close to the counter's pivot
  // The coins now hang under the counter, so the length of the local position is the distance to
  // its pivot.
  for (game::UICoin* coin : f.Coins())
    EXPECT_LT(glm::length(engine::Vec2(game::LocalPosition(coin->GetGameObject()))), 20.0f);
}

TEST(UICoin, ABurstWhoseTargetIsGoneEndsQuietly) {
  // A destroyed target and one that is only inactive are different cases for the coin, and both
  // must end without a pulse or a logged warning.
  for (bool destroy : {false, true}) {
    BurstFixture f(4, 50);
    testsupport::LogCapture log;
    f.burst->Spawn();
    f.Frames();
    if (destroy) f.Scene().Destroy(f.target);
    else f.target->SetActive(false);
    f.Seconds(2.7);
    EXPECT_EQ(f.haptics->presets.size(), 0u) << "no arrival without a counter";
    EXPECT_EQ(f.Coins().size(), 0u);
    EXPECT_EQ(log.Count(spdlog::level::warn) + log.Count(spdlog::level::err), 0);
  }
}

TEST(UICoin, ABurstWhosePanelIsSwitchedAwayEndsQuietly) {
  BurstFixture f(4, 50);
  testsupport::LogCapture log;
  f.burst->Spawn();
  // Past the longest drift of 1.0 s and before the earliest arrival at 1.6 s, so the panel goes
  // while every coin is in flight.
  f.Seconds(1.2);
  f.PanelObject(game::Panels::LevelCompletePanel)->SetActive(false);
  f.Seconds(1.5);
  EXPECT_EQ(f.Coins().size(), 0u) << "the coins' own timers still remove them";
  EXPECT_EQ(f.haptics->presets.size(), 0u);
  EXPECT_EQ(log.Count(spdlog::level::warn) + log.Count(spdlog::level::err), 0);
}
