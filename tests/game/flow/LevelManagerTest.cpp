/*
 * Checks which level is spawned and how the stored counters move from one session to the next.
 * SaveLevel advances Level, Session and LevelIndex in the preferences, and the next scene load
 * reads them to choose a normal or a bonus level. The tests either call the choosing functions
 * directly or prepare the store and read the spawned level's name, which carries its index. Random
 * picks are checked by range and by not repeating, so no test depends on a particular draw.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/checks/ContentCheck.h"
#include "tests/game/flow/SpineFixture.h"
#include "tests/support/LogCapture.h"

using namespace flowtest;

TEST(LevelManager, BonusRuleTable) {
  // session − step × trunc(session / step) == 0; a step of 0 takes the quotient as 0.
  struct Case { int step; bool bonus[7]; };
  // For step -3 and session 6 the quotient is -2 and -3 × -2 = 6, which leaves 0: a bonus. For
  // step 3 and session 4 it is 1, which leaves 1: none. With step 0 the whole session number is
  // left, and that is at least 1 here.
  const Case cases[] = {
      {3, {false, false, true, false, false, true, false}},
      {1, {true, true, true, true, true, true, true}},
      {-1, {true, true, true, true, true, true, true}},
      {0, {false, false, false, false, false, false, false}},
      {2, {false, true, false, true, false, true, false}},
      {-3, {false, false, true, false, false, true, false}},
  };
  for (const Case& c : cases)
    for (int session = 1; session <= 7; ++session)
      EXPECT_EQ(game::LevelManager::IsBonusSession(session, c.step), c.bonus[session - 1])
          << "step " << c.step << " session " << session;
}

TEST(LevelManager, FreshStorePlaysInOrderThenRandomNeverTheSameTwice) {
  SpineOptions o;
  o.normalLevels = 5;
  SpineFixture f(o);
  f.Frames();
  EXPECT_EQ(f.CurrentLevelName(), "Level 0");
  std::vector<int> indices;
  for (int i = 0; i < 5; ++i) {
    f.Levels().SaveLevel();
    indices.push_back(f.Prefs().GetInt("LevelIndex", -1));
    // A fresh store counts as level 1, so the first save writes 2.
    EXPECT_EQ(f.Prefs().GetInt("Level", 0), i + 2);
  }
  EXPECT_EQ(std::vector<int>(indices.begin(), indices.begin() + 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_GE(indices[4], 0);
  // The fourth save stored index 4, the last of five levels, so the fifth has no next one and
  // draws from the remaining 0 to 3.
  EXPECT_LT(indices[4], 4) << "the re-pick never repeats the index just stored";
  int previous = indices[4];
  for (int i = 0; i < 50; ++i) {
    f.Levels().SaveLevel();
    const int now = f.Prefs().GetInt("LevelIndex", -1);
    EXPECT_NE(now, previous);
    previous = now;
  }
}

TEST(LevelManager, RandomPickStaysAtOrAboveRandomIndex) {
  SpineOptions o;
  o.normalLevels = 6;
  o.randomIndex = 3;
  SpineFixture f(o);
  // Level 10 lies beyond the six levels, the stage at which play is no longer in list order.
  f.Prefs().SetInt("Level", 10);
  for (int i = 0; i < 40; ++i) {
    const int pick = f.Levels().GenerateRandomIndex();
    EXPECT_GE(pick, 3);
    EXPECT_LT(pick, 6);
  }
}

TEST(LevelManager, RandomPickWithFewCandidatesNeverLoops) {
  struct Case { int levels; int randomIndex; int stored; int expected; };
  // In the last row the range is 0 to 1 and the stored 0 is excluded, which leaves 1 as the sole
  // answer. Where the range is empty the answer is 0, even when there are no levels, so a caller
  // must not take it as a valid index by itself.
  const Case cases[] = {
      {1, 0, 0, 0},   // one candidate, equal to the stored index: returned anyway
      {3, 2, 2, 2},   // randomIndex = count - 1
      {3, 3, 0, 0},   // empty range
      {3, 7, 1, 0},   // beyond the list
      {0, 0, 0, 0},   // no levels at all
      {2, -4, 0, 1},  // a negative randomIndex counts as 0
  };
  for (const Case& c : cases) {
    SpineOptions o;
    o.normalLevels = c.levels;
    o.randomIndex = c.randomIndex;
    SpineFixture f(o);
    f.Prefs().SetInt("LevelIndex", c.stored);
    EXPECT_EQ(f.Levels().GenerateRandomIndex(), c.expected) << c.levels << " levels, randomIndex " << c.randomIndex;
  }
}

TEST(LevelManager, StoredIndexOutOfRangeIsRepickedAndStored) {
  // With the default three levels the valid indices are 0 to 2, so 3 is the first one too high.
  for (int stored : {3, 99, -1}) {
    auto storage = std::make_shared<engine::Storage>();
    storage->Prefs().SetInt("LevelIndex", stored);
    testsupport::LogCapture log;
    SpineFixture f({}, storage);
    f.Frames();
    // The default of -7 fails the range check, so a pick that was used but not stored would show.
    const int played = f.Prefs().GetInt("LevelIndex", -7);
    EXPECT_GE(played, 0) << stored;
    EXPECT_LT(played, 3) << stored;
    EXPECT_EQ(f.CurrentLevelName(), "Level " + std::to_string(played));
    EXPECT_EQ(log.Count(spdlog::level::warn, "LevelIndex"), 1);
  }
}

TEST(LevelManager, BonusEveryThirdSessionWithoutAdvancingTheLevel) {
  SpineOptions o;
  o.hasBonusLevel = true;
  SpineFixture f(o);
  f.Frames();
  f.Levels().SaveLevel();
  // Two saves take Session from 1 to 3, a multiple of the default step of 3, and LevelIndex from 0
  // to 2.
  f.Levels().SaveLevel();
  EXPECT_EQ(f.Prefs().GetInt("Session", 0), 3);
  f.Manager().Replay();
  f.Frames(2);
  EXPECT_TRUE(f.Levels().IsBonusLevel());
  EXPECT_EQ(f.CurrentLevelName(), "Bonus 0");
  // Saving from a bonus level counts the session alone; Level and LevelIndex stay as they were, so
  // the normal level it displaced is played next.
  f.Levels().SaveLevel();
  EXPECT_EQ(f.Prefs().GetInt("Session", 0), 4);
  EXPECT_EQ(f.Prefs().GetInt("Level", 0), 3);
  EXPECT_EQ(f.Prefs().GetInt("LevelIndex", 0), 2);
}

// The level manager falls back quietly: the fault is the content check's to report, once.
TEST(LevelManager, BonusWithEmptyListPlaysTheNormalLevelAndTheContentCheckSaysSo) {
  SpineOptions o;
  o.hasBonusLevel = true;
  o.bonusLevels = 0;
  // A step of 1 makes every session a bonus one, so the empty list is met on the first load.
  o.bonusLevelStep = 1;
  testsupport::LogCapture log;
  SpineFixture f(o);
  f.Frames();
  EXPECT_FALSE(f.Levels().IsBonusLevel());
  EXPECT_EQ(f.CurrentLevelName(), "Level 0");
  EXPECT_EQ(log.Count(spdlog::level::err), 0);
  const auto errors = game::ContentCheck::CheckScene(f.Scene());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rule, game::ContentRule::BonusLevels);
}

TEST(LevelManager, EmptyLevelListSpawnsNothingEvenWithBonusLevels) {
  SpineOptions o;
  o.normalLevels = 0;
  o.hasBonusLevel = true;
  o.bonusLevelStep = 1;
  SpineFixture f(o);
  f.Frames();
  // Spawning nothing leaves the reference empty, so code that uses currentLevel has to test it
  // first.
  EXPECT_FALSE(f.Levels().currentLevel);
  EXPECT_FALSE(f.Levels().IsBonusLevel());
}

TEST(LevelManager, CountsSaturateAndLowValuesReadAsOne) {
  SpineFixture f;
  f.Prefs().SetInt("Level", INT_MAX);
  f.Prefs().SetInt("Session", INT_MAX);
  f.Prefs().SetInt("LevelIndex", INT_MAX);
  // Adding 1 to INT_MAX would overflow, so the counters have to stop there.
  f.Levels().SaveLevel();
  EXPECT_EQ(f.Prefs().GetInt("Level", 0), INT_MAX);
  EXPECT_EQ(f.Prefs().GetInt("Session", 0), INT_MAX);
  for (int low : {0, -5, INT_MIN}) {
    f.Prefs().SetInt("Level", low);
    f.Prefs().SetInt("Session", low);
    EXPECT_EQ(f.Levels().GetLevel(), 1);
    EXPECT_EQ(f.Levels().GetSession(), 1);
  }
}

TEST(LevelManager, SaveLevelIsOneTransaction) {
  SpineFixture f;
  f.Frames();
  // A transaction rolled back around SaveLevel leaves nothing of it.
  f.Prefs().Begin();
  // If SaveLevel committed for good on its own, its writes would outlive the rollback below.
  // Nested in this outer transaction they must vanish with it.
  f.Levels().SaveLevel();
  EXPECT_EQ(f.Prefs().GetInt("Level", 0), 2) << "reads inside see the writes";
  f.Prefs().Rollback();
  EXPECT_EQ(f.Prefs().GetInt("Level", 1), 1);
  EXPECT_FALSE(f.Prefs().HasKey("LevelUp"));
}
