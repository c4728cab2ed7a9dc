/*
 * Follows a won race from the level complete screen to what comes after it: the next level, a
 * replay or the chest room. The run's coins are only displayed at first; pressing the claim button
 * stores the level and later adds the multiplied coins to the saved total. The scene then reloads,
 * which replaces the GameManager, so the tests keep a Ref to the old one and look up the new one
 * through the fixture. Objects are found by name, and time moves only when the fixture runs
 * frames.
 */
#include <gtest/gtest.h>

#include "game/progress/StoreKeys.h"
#include "platform/analytics/Analytics.h"
#include "tests/content/RewardFlow.h"

using namespace contenttest;
using game::GameState;
using game::Panels;

namespace {

// Finds the button even while it is hidden or disabled, which Tappable does not. The result is
// null when the object or its Button is absent.
engine::Button* ButtonNamed(GameSceneFixture& f, const std::string& name) {
  engine::GameObject* o = f.FindAnywhere(name);
  return o ? o->GetComponent<engine::Button>() : nullptr;
}

// Asks the UI for the buttons that a finger could press now, so a button that exists but is hidden
// or not interactable gives false.
bool Tappable(const std::string& name) {
  for (engine::Button* b : engine::Ui::Get().VisibleInteractableButtons())
    if (b->GetGameObject().Name() == name) return true;
  return false;
}

}  // namespace

TEST(LevelCompleteFlow, FirstPlaceTriplesTheRunsCoinsAndTheNextLevelStartsOnTheHud) {
  // Recorded events outlive a test, so they are cleared here and again at the end.
  engine::Analytics::ResetForTests();
  GameSceneFixture f;
  engine::Analytics::InitializeWhenSceneActive(f.engine, content::kGameScene, std::nullopt);
  f.Frames();
  f.StartRace();
  ASSERT_TRUE(f.Manager()->CheckState(GameState::Play));
  // The saved total starts at 20, so the later amounts show whether the run's coins were added to
  // it or replaced it.
  engine::Prefs().SetInt("Coin", 20);

  // The ranking ticks every 0.5 s; the last one, after the finish, says 1st.
  WinRace(f, 4, {3, 2, 1});
  EXPECT_EQ(f.TextOf("Placement Text"), "1st");
  EXPECT_EQ(f.Manager()->coinManager->Multiplier(), 3);
  f.Seconds(1.0);
  ASSERT_TRUE(f.Shown(Panels::LevelCompletePanel));
  EXPECT_FALSE(f.Shown(Panels::HUDPanel));
  EXPECT_EQ(f.TextOf("Level Coin Text"), "+4") << "the run's count, before the multiplier";
  EXPECT_EQ(f.TextOf("Multiplier Badge"), "x3");
  EXPECT_TRUE(f.FindAnywhere("Multiplier Badge")->ActiveInHierarchy());
  EXPECT_EQ(f.TextOf("Total Coins Text"), "20");
  EXPECT_EQ(engine::Analytics::Events().back().JsonLine(), R"({"event":"LevelCompleted"})");

  f.Frames();
  EXPECT_TRUE(f.FindAnywhere("Level Complete Text")->ActiveInHierarchy());
  EXPECT_FALSE(Tappable("Claim Button"));
  f.Seconds(1.0);
  ASSERT_TRUE(Tappable("Claim Button"));
  f.Tap(f.CentreOf("Claim Button"));
  // The first press turns the button off. Were the second to count as well, the total could become
  // 20 + 24 instead of 20 + 12.
  EXPECT_FALSE(ButtonNamed(f, "Claim Button")->interactable);
  f.Tap(f.CentreOf("Claim Button"));  // a second press does nothing

  // The Ref turns empty when the manager is destroyed, which makes the reload visible. A plain
  // pointer would be left dangling.
  engine::Ref<game::GameManager> old(f.Manager());
  f.Seconds(1.75);
  EXPECT_EQ(engine::Prefs().GetInt("Coin", 0), 20 + 12) << "banked 1.7 s after the press, times 3";
  EXPECT_EQ(engine::Prefs().GetInt("Level", 1), 2);
  EXPECT_EQ(game::StoredKeys(), 1);
  f.Seconds(1.0);
  ASSERT_FALSE(old) << "the count-up ends and the scene reloads";
  f.Frames();
  // Shown asks for the current manager on each call, so from here on it reads the reloaded scene.
  EXPECT_TRUE(f.Shown(Panels::HUDPanel)) << "a saved level skips the home screen";
  EXPECT_FALSE(f.Shown(Panels::HomePanel));
  EXPECT_EQ(f.TextOf("Level Text"), "LEVEL 2");
  EXPECT_EQ(f.TextOf("Coin Text"), "32");
  EXPECT_EQ(f.Manager()->coinManager->Multiplier(), 1);
  engine::Analytics::ResetForTests();
}

TEST(LevelCompleteFlow, ALevelWithoutCoinsStoresTheLevelAndReplaysOnTheNextFrame) {
  GameSceneFixture f;
  f.Frames();
  // Second place with no coins leaves nothing to count up, so the reload need not wait as it does
  // in the test above.
  WinRace(f, 0, {2});
  f.Seconds(2.1);
  EXPECT_EQ(f.TextOf("Level Coin Text"), "+0");
  engine::Ref<game::GameManager> old(f.Manager());
  f.Tap(f.CentreOf("Claim Button"));
  // The tap has already run its two frames, and the level must be stored by then, before the next
  // frame replaces the scene.
  EXPECT_EQ(engine::Prefs().GetInt("Level", 1), 2);
  EXPECT_EQ(engine::Prefs().GetInt("Coin", 0), 0);
  f.Frames();
  EXPECT_FALSE(old);
}

TEST(LevelCompleteFlow, TheScreensFitOnAPhoneAndTheirButtonsAreBigEnoughToTap) {
  GameSceneFixture f;
  f.Frames();
  // Two keys are stored beforehand so that the one earned by this win is the third.
  engine::Prefs().SetInt("Key", 2);
  engine::Prefs().SetInt("Coin", 400);
  WinRace(f, 30, {2});
  f.Seconds(2.1);
  auto checkVisible = [&](const std::string& name, float minHeight) {
    engine::GameObject* o = f.FindAnywhere(name);
    // A failed ASSERT leaves only this lambda, so the remaining objects are still checked.
    ASSERT_NE(o, nullptr) << name;
    const engine::Rect r = engine::Ui::Get().ScreenRect(*o->GetComponent<engine::RectTransform>());
    EXPECT_GE(r.min.x, 0.0f) << name;
    EXPECT_GE(r.min.y, 0.0f) << name;
    EXPECT_LE(r.max.x, 540.0f) << name;
    EXPECT_LE(r.max.y, 960.0f) << name;
    EXPECT_GE(r.Height(), minHeight) << name << " on a 540 x 960 screen";
  };
  checkVisible("Level Complete Text", 80);
  checkVisible("Claim Button", 80);
  checkVisible("Total Coins", 40);
  checkVisible("Level Coin Text", 60);

  f.Tap(f.CentreOf("Claim Button"));
  f.Seconds(3.0);
  ASSERT_TRUE(f.Shown(Panels::ChestPanel)) << "the third key opens the room";
  EXPECT_TRUE(f.Manager()->CheckState(GameState::Completed));
  const std::vector<engine::Button*> buttons = engine::Ui::Get().VisibleInteractableButtons();
  // The count rules out further buttons, such as one left active from the screen before, and the
  // loop then checks the chests by name.
  EXPECT_EQ(buttons.size(), 9u) << "every chest can be tapped, nothing else";
  for (int i = 0; i < 9; ++i) checkVisible(ChestName(i), 100);
  checkVisible("Keys", 60);
  checkVisible("Room Coins", 40);
}
