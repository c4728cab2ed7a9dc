/*
 * Plays the game's main path frame by frame: loading scene, home panel, countdown, race, then a
 * replay after a loss or a win. Each test drives the real scene through GameSceneFixture, with
 * taps or by setting states on the game manager, and reads back panels, texts, stored values and
 * analytics events. Replays reload the scene and replace its objects, so the manager is fetched
 * again after each one.
 */
#include <gtest/gtest.h>

#include "platform/analytics/Analytics.h"
#include "tests/content/GameSceneFixture.h"

using namespace contenttest;
using game::GameState;
using game::Panels;

TEST(SpineFlow, LoadingSceneHandsOverToTheGameSceneOnHomePanel) {
  GameSceneFixture f(content::kLoadingScene);
  // Gives the handover at most 30 frames and stops as soon as the game scene is active; the
  // assertion after it ends the test if that never happened.
  for (int i = 0; i < 30 && f.Scene().Name() != content::kGameScene; ++i) f.Frames();
  ASSERT_EQ(f.Scene().Name(), content::kGameScene);
  f.Frames();
  EXPECT_TRUE(f.Shown(Panels::HomePanel));
  for (Panels p : {Panels::HUDPanel, Panels::LevelCompletePanel, Panels::GameOverPanel, Panels::ChestPanel})
    EXPECT_FALSE(f.Shown(p));
}

TEST(SpineFlow, TapOnPlayCountsDownAndStartsTheRaceThreeSecondsAfterTheHud) {
  GameSceneFixture f;
  f.Frames();
  EXPECT_FALSE(f.FindAnywhere("Play Button")->ActiveSelf()) << "the button shows 0.8 s after the panel";
  f.Seconds(0.9);
  ASSERT_TRUE(f.FindAnywhere("Play Button")->ActiveInHierarchy());
  f.Tap(f.CentreOf("Play Button"));
  EXPECT_TRUE(f.Manager()->CheckState(GameState::Start));

  int hudFrame = -1;
  int playFrame = -1;
  std::vector<std::string> countdown;
  // Six seconds at 60 frames each leave room for the HUD to appear, the 3 s countdown, and the
  // further second after which GO! disappears.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    f.Frames();
    // The negative start value marks "not seen yet", so only the first frame with the HUD is
    // recorded; playFrame works the same way.
    if (hudFrame < 0 && f.Shown(Panels::HUDPanel)) {
      hudFrame = frame;
      EXPECT_FALSE(f.Shown(Panels::HomePanel));
      EXPECT_EQ(f.TextOf("Go Text"), "3") << "the countdown's first number before the first tick";
    }
    const std::string go = f.TextOf("Go Text");
    // Adds a text only when it differs from the last one, so 3, 3, 2, 2, 1 becomes 3, 2, 1. Hiding
    // the object at the end adds nothing, as its text stays GO!.
    if (countdown.empty() || countdown.back() != go) countdown.push_back(go);
    if (playFrame < 0 && f.Manager()->CheckState(GameState::Play)) playFrame = frame;
  }
  ASSERT_GE(hudFrame, 0);
  ASSERT_GE(playFrame, 0);
  EXPECT_EQ(playFrame - hudFrame, 180) << "Play comes 3 s after the HUD shows";
  EXPECT_EQ(countdown, (std::vector<std::string>{"3", "2", "1", "GO!"}));
  EXPECT_FALSE(f.FindAnywhere("Go Text")->ActiveSelf()) << "GO! goes a second after the start";
  EXPECT_TRUE(f.FindAnywhere("Placement Text")->ActiveSelf());
  EXPECT_EQ(f.TextOf("Level Text"), "LEVEL 1");
}

TEST(SpineFlow, GameOverReplayCannotBeTappedInItsFirstSecondThenReloads) {
  GameSceneFixture f;
  f.Frames();
  // Stand in for the race: the player loses with coins gathered and some banked.
  game::GameManager* gm = f.Manager();
  // The two calls feed different totals: after the reload the level's coins are back to 0, while
  // the 25 banked coins remain.
  gm->coinManager->UpdateCoin(4, true, false);
  gm->coinManager->UpdateCoin(25, false, true);
  gm->SetState(GameState::GameOver);
  gm->panelManager->ChangeState(Panels::HUDPanel, false, 1);
  gm->panelManager->ChangeState(Panels::GameOverPanel, true, 1);
  f.Seconds(1.1);
  ASSERT_TRUE(f.Shown(Panels::GameOverPanel));
  EXPECT_TRUE(f.FindAnywhere("Try Again Text")->ActiveSelf());
  engine::GameObject* replay = f.FindAnywhere("Replay Button");
  // Worked out once and used for both taps, so they differ only in when they land.
  const engine::Vec2 at = engine::Ui::Get().ScreenRect(*replay->GetComponent<engine::RectTransform>()).Center();
  // The Ref turns false once the manager it points to is destroyed, which is how the test notices
  // a reload. The raw gm pointer must not be used after that.
  engine::Ref<game::GameManager> old(gm);
  f.Tap(at);
  f.Frames();
  EXPECT_TRUE(old) << "no reload from a tap in the first second";
  f.Seconds(1);
  f.Tap(at);
  f.Frames();
  EXPECT_FALSE(old);
  ASSERT_NE(f.Manager(), nullptr);
  EXPECT_EQ(f.Manager()->coinManager->LevelCoin(), 0);
  EXPECT_EQ(f.Manager()->coinManager->GetTotalCoin(), 25);
  EXPECT_TRUE(f.Shown(Panels::HomePanel)) << "a replay after a loss shows home again";
}

TEST(SpineFlow, CompletedLevelSavedSkipsHomeOnTheNextLoad) {
  GameSceneFixture f;
  f.Frames();
  f.Manager()->SetState(GameState::Completed);
  // Saving has to come before the replay, because the reloaded scene learns from the stored values
  // that a level was won.
  f.Manager()->levelManager->SaveLevel();
  f.Manager()->SetState(GameState::Replay);
  f.Frames(2);
  EXPECT_FALSE(f.Shown(Panels::HomePanel));
  EXPECT_TRUE(f.Shown(Panels::HUDPanel));
  // LevelUp is present and 0, so the load has used up the flag, and a further load would not take
  // it for a new win.
  EXPECT_EQ(engine::Prefs().GetInt("LevelUp", -1), 0);
  EXPECT_EQ(f.TextOf("Level Text"), "LEVEL 2");
}

TEST(SpineFlow, AnalyticsReportsLevelStartedAndGameplayOnce) {
  // The event list is static and outlives an engine, so it is cleared before the test and again at
  // its end to keep tests apart.
  engine::Analytics::ResetForTests();
  GameSceneFixture f;
  engine::Analytics::InitializeWhenSceneActive(f.engine, content::kGameScene, std::nullopt);
  f.Frames();
  f.Seconds(0.9);
  f.Tap(f.CentreOf("Play Button"));
  f.Seconds(1.2);
  const auto& events = engine::Analytics::Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].JsonLine(), R"({"event":"GameplayStarted"})");
  EXPECT_EQ(events[1].JsonLine(), R"({"event":"LevelStarted","level":"1"})");
  // The total stays at 2, so this replay adds neither a second GameplayStarted nor another
  // LevelStarted.
  f.Manager()->Replay();
  f.Frames(3);
  EXPECT_EQ(engine::Analytics::Events().size(), 2u) << "gameplay is reported once per launch";
  engine::Analytics::ResetForTests();
}
