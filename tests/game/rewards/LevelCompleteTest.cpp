/*
 * Plays the end of a won level frame by frame, from the screen appearing to the scene being
 * reloaded or the chest room opening. A test sets the coins and totals through Win, usually waits
 * 1.1 s so that the claim button is out, calls Earn directly and then steps frames at 60 a second.
 * Stored values are read back through Prefs and StoredKeys and carry over the reload, while the
 * texts of the screen have to be read before it.
 */
#include <gtest/gtest.h>

#include "game/flow/LevelManager.h"
#include "game/progress/StoreKeys.h"
#include "tests/game/rewards/RewardsFixture.h"

using namespace rewardtest;
using game::Panels;

namespace {

struct LevelCompleteFixture : RewardsFixture {
  explicit LevelCompleteFixture(RewardOptions o = {}) : RewardsFixture(o) { Frames(); }
  // The run's coins, a stored total, and the screen shown as the player's win shows it.
  void Win(int levelCoins, int total, int multiplier = 1) {
    for (int i = 0; i < levelCoins; ++i) Coins().UpdateCoin(1, true, false);
    // The total is written after the coins are collected, so the stored figure is exactly the one
    // asked for, whatever the collecting did to it.
    Prefs().SetInt("Coin", total);
    Coins().SetMultiplier(multiplier);
    Manager().SetState(game::GameState::Completed);
    // The panel fills its texts while it is being switched on, so the coins, the total and the
    // multiplier have to be set before this.
    PanelObject(Panels::LevelCompletePanel)->SetActive(true);
  }
  engine::Button& Claim() { return *Find("Claim")->GetComponent<engine::Button>(); }
};

// What each frame after the confirmation showed, until the scene reloaded.
struct Timeline {
  // Frames are counted from 1 for the first one after the confirmation; -1 means the event was not
  // seen within the limit.
  int spawnFrame = -1;
  int bankFrame = -1;
  int reloadFrame = -1;
  std::vector<std::string> totals;  // the counter, one entry per frame from the banking on
};

Timeline RunAfterEarn(LevelCompleteFixture& f, int limit = 400) {
  Timeline t;
  // The reference turns empty when the reload destroys the old scene's manager, which is how the
  // reload is noticed. Asking f.Manager() again would give the new scene's manager instead.
  engine::Ref<game::GameManager> old(&f.Manager());
  const int before = f.Coins().GetTotalCoin();
  for (int n = 1; n <= limit && old; ++n) {
    f.Frames();
    if (!old) {
      t.reloadFrame = n;
      break;
    }
    if (t.spawnFrame < 0 && f.Flying() > 0) t.spawnFrame = n;
    // Banking is seen as a change of the stored total, so a run worth nothing would leave this at
    // -1.
    if (t.bankFrame < 0 && f.Coins().GetTotalCoin() != before) t.bankFrame = n;
    if (t.bankFrame >= 0) t.totals.push_back(f.TextOf("Total"));
  }
  return t;
}

}  // namespace

TEST(LevelComplete, ShowsTheCountsAtOnceTheTitleOnTheNextFrameAndTheButtonASecondLater) {
  LevelCompleteFixture f;
  f.Win(7, 40, 3);
  EXPECT_EQ(f.TextOf("Total"), "40");
  EXPECT_EQ(f.TextOf("Level Coins"), "+7") << "the level's count, before the multiplier";
  EXPECT_EQ(f.TextOf("Multiplier"), "x3");
  EXPECT_TRUE(f.Find("Multiplier")->ActiveSelf());
  EXPECT_FALSE(f.Find("Title")->ActiveSelf());
  f.Frames();
  EXPECT_TRUE(f.Find("Title")->ActiveSelf());
  f.Frames(58);
  EXPECT_FALSE(f.Find("Claim")->ActiveSelf());
  f.Frames();
  EXPECT_TRUE(f.Find("Claim")->ActiveSelf());
}

TEST(LevelComplete, NoMultiplierBadgeAtTimesOne) {
  LevelCompleteFixture f;
  f.Win(2, 0, 1);
  EXPECT_FALSE(f.Find("Multiplier")->ActiveSelf());
}

TEST(LevelComplete, TimelineWithCoins) {
  LevelCompleteFixture f;
  f.Win(3, 10);
  f.Seconds(1.1);
  f.LevelComplete().Earn();
  EXPECT_FALSE(f.Claim().interactable);
  const Timeline t = RunAfterEarn(f);
  EXPECT_EQ(t.spawnFrame, 12) << "the burst flies 0.2 s after the press";
  EXPECT_EQ(t.bankFrame, 12 + 90) << "the coins are banked 1.5 s after the burst";
  ASSERT_GE(t.totals.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(t.totals.begin(), t.totals.begin() + 3),
            (std::vector<std::string>{"11", "12", "13"}));
  EXPECT_EQ(t.reloadFrame, 12 + 90 + 3 + 24 + 1) << "0.4 s after the last step the game replays";
  EXPECT_EQ(f.Coins().GetTotalCoin(), 13);
  EXPECT_EQ(f.Prefs().GetInt("Level", 1), 2);
  EXPECT_EQ(game::StoredKeys(), 1);
  EXPECT_EQ(f.Coins().LevelCoin(), 0);
}

TEST(LevelComplete, TheCountUpJumpsAndThenTakesAtMostTwentyFiveSteps) {
  struct Case { int levelCoins; int multiplier; };
  for (const Case c : {Case{100, 1}, Case{25, 1}, Case{24, 1}, Case{9, 3}}) {
    LevelCompleteFixture f;
    f.Win(c.levelCoins, 50, c.multiplier);
    f.Seconds(1.1);
    f.LevelComplete().Earn();
    const Timeline t = RunAfterEarn(f);
    const int amount = c.levelCoins * c.multiplier;
    ASSERT_FALSE(t.totals.empty());
    // 100 coins on top of 50 start at 126 and reach 150 on the 25th frame; 9 x3 is 27, which
    // starts at 53 and ends at 77. With 24 or 25 coins there is nothing to jump and the first text
    // is 51.
    EXPECT_EQ(t.totals.front(), std::to_string(50 + amount - std::min(amount, 25) + 1));
    const int steps = std::min(amount, 25);
    ASSERT_GE(t.totals.size(), static_cast<size_t>(steps));
    EXPECT_EQ(t.totals[static_cast<size_t>(steps - 1)], std::to_string(50 + amount));
    EXPECT_EQ(t.reloadFrame, 12 + 90 + steps + 24 + 1);
    EXPECT_EQ(f.Coins().GetTotalCoin(), 50 + amount) << c.levelCoins << " x" << c.multiplier;
  }
}

TEST(LevelComplete, WithoutCoinsTheLevelAndItsKeyAreStoredAndTheGameReplaysAtOnce) {
  LevelCompleteFixture f;
  f.Win(0, 10);
  f.Seconds(1.1);
  engine::Ref<game::GameManager> old(&f.Manager());
  f.LevelComplete().Earn();
  EXPECT_EQ(f.Prefs().GetInt("Level", 1), 2) << "stored inside the call";
  EXPECT_EQ(game::StoredKeys(), 1);
  EXPECT_EQ(f.Coins().GetTotalCoin(), 10);
  f.Frames();
  EXPECT_FALSE(old) << "the reload is applied at the next frame";
  EXPECT_EQ(f.Flying(), 0);
}

TEST(LevelComplete, PressedTwiceBanksOnce) {
  LevelCompleteFixture f;
  f.Win(4, 0, 2);
  f.Seconds(1.1);
  f.LevelComplete().Earn();
  f.Frames();
  f.LevelComplete().Earn();
  // This leads to frame 109 after the first press. The 8 coins were banked on frame 102 and the
  // reload is due on 102 + 8 + 24 + 1 = 135, so the last press falls between the two.
  f.Seconds(1.8);
  f.LevelComplete().Earn();
  EXPECT_EQ(f.Coins().GetTotalCoin(), 8);
  EXPECT_EQ(f.Prefs().GetInt("Level", 1), 2);
  EXPECT_EQ(f.Prefs().GetInt("Session", 1), 2);
  EXPECT_EQ(game::StoredKeys(), 1);
  f.Seconds(1);
  EXPECT_EQ(f.Coins().GetTotalCoin(), 8);
  EXPECT_EQ(f.Prefs().GetInt("Level", 1), 2);
}

TEST(LevelComplete, AThirdKeyOpensTheChestRoomInsteadOfReplaying) {
  for (int levelCoins : {0, 5}) {
    LevelCompleteFixture f;
    game::StoreKeys(2);
    f.Win(levelCoins, 0);
    f.Seconds(1.1);
    engine::Ref<game::GameManager> old(&f.Manager());
    f.LevelComplete().Earn();
    // The wait ends on the frame the panel hides, so finding the chest room up right after it
    // proves that both happen together. The 4 s limit keeps a failure from looping forever.
    const double pressed = f.Now();
    while (f.PanelObject(Panels::LevelCompletePanel)->ActiveSelf() && f.Now() - pressed < 4) f.Frames();
    ASSERT_TRUE(old) << "no reload";
    EXPECT_EQ(game::StoredKeys(), 3);
    EXPECT_TRUE(f.PanelObject(Panels::ChestPanel)->ActiveSelf()) << "both switches on the same frame";
    EXPECT_TRUE(f.Manager().CheckState(game::GameState::Completed));
    f.Frames();
    EXPECT_EQ(f.Room().Positions().size(), 9u) << "the room prepares on its first frame";
  }
}

TEST(LevelComplete, ABonusLevelBringsNoKey) {
  RewardOptions o;
  o.spine.hasBonusLevel = true;
  o.spine.bonusLevelStep = 1;  // every level a bonus level
  LevelCompleteFixture f(o);
  ASSERT_TRUE(f.Manager().levelManager->IsBonusLevel());
  f.Win(2, 0);
  f.Seconds(1.1);
  f.LevelComplete().Earn();
  f.Seconds(2);
  EXPECT_EQ(f.Coins().GetTotalCoin(), 2);
  EXPECT_EQ(f.Prefs().GetInt("Session", 1), 2);
  EXPECT_EQ(game::StoredKeys(), 0);
}

TEST(LevelComplete, AHugeRunClampsInsteadOfWrapping) {
  LevelCompleteFixture f;
  f.Win(0, 0, 3);
  // Added in one call after Win, whose loop adds coins one by one. Three times INT_MAX does not
  // fit an int, and neither does INT_MAX on top of the 5 stored below.
  f.Coins().UpdateCoin(INT_MAX, true, false);
  f.Prefs().SetInt("Coin", 5);
  f.Seconds(1.1);
  f.LevelComplete().Earn();
  // 132 frames: the 25 steps end on frame 126 and the reload comes on 152, so the text is still
  // that of the screen that banked the coins.
  f.Seconds(2.2);
  EXPECT_EQ(f.Coins().GetTotalCoin(), INT_MAX);
  EXPECT_EQ(f.TextOf("Total"), std::to_string(INT_MAX));
}

TEST(LevelComplete, TheMultiplierIsReadWhenTheBurstFlies) {
  LevelCompleteFixture f;
  f.Win(5, 0, 1);
  f.Seconds(1.1);
  f.LevelComplete().Earn();
  f.Frames(6);
  f.Coins().SetMultiplier(2);  // a late placement, within the burst's 0.2 s
  f.Seconds(2);
  EXPECT_EQ(f.Coins().GetTotalCoin(), 10);
  EXPECT_EQ(f.TextOf("Level Coins"), "+5");
}
