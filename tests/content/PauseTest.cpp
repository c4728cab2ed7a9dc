// The pause in the real game scene: the HUD's button, Escape and focus loss stop the clock;
// only the pause screen takes taps; nothing the finger does meanwhile reaches the race.
#include <gtest/gtest.h>

#include "game/feedback/SlowmoToggler.h"
#include "game/input/FollowFingerRotate.h"
#include "game/screens/PausePanel.h"
#include "platform/math/Rotation.h"
#include "tests/content/TestLevelFixture.h"

using namespace contenttest;
using engine::Vec2;
using engine::Vec3;
using game::GameState;

namespace {

// A race on a long straight road, started the player's way: play, the HUD, the countdown.
struct PauseFixture : TestLevelFixture {
  // The road has no bend, so the heading stays put unless something steers.
  PauseFixture() : TestLevelFixture({"straight", "straight", "straight", "end"}) { StartRace(); }
  game::PausePanel& Pause() { return *Panel(game::Panels::HUDPanel)->GetComponent<game::PausePanel>(); }
  float TimeScale() { return engine.GetTime().TimeScale(); }
  bool Visible(const std::string& name) {
    engine::GameObject* o = FindAnywhere(name);
    return o && o->ActiveInHierarchy();
  }
  // Names come in the order the Ui lists them, and the tests compare that order too.
  std::vector<std::string> Tappable() {
    std::vector<std::string> out;
    for (engine::Button* b : engine::Ui::Get().VisibleInteractableButtons()) out.push_back(b->GetGameObject().Name());
    return out;
  }
  // Press and release each get a frame, so one call is one full key stroke and Escape toggles the
  // pause once.
  void Key(engine::Key key) {
    engine::Input::Get().InjectKey(key, true);
    Frames();
    engine::Input::Get().InjectKey(key, false);
    Frames();
  }
  float Heading() { return engine::Yaw(Player()->GetTransform().Rotation()); }
};

}  // namespace

TEST(Pause, ThePauseButtonStopsTheClockWithoutTouchingTheStateAndResumeGoesOn) {
  PauseFixture f;
  ASSERT_TRUE(f.Manager()->CheckState(GameState::Play));
  f.Tap(f.CentreOf("Pause Button"));
  EXPECT_TRUE(f.Pause().IsPaused());
  EXPECT_EQ(f.TimeScale(), 0.0f);
  EXPECT_TRUE(f.Manager()->CheckState(GameState::Play)) << "the state is left alone";
  EXPECT_TRUE(f.Visible("Pause Panel"));
  EXPECT_TRUE(f.Shown(game::Panels::HUDPanel)) << "the HUD stays under the pause screen";

  const Vec3 at = f.Player()->GetTransform().Position();
  const double now = f.engine.GetTime().Now();
  const std::string placement = f.TextOf("Placement Text");
  // Frames keep running here while the game clock stands. The comparisons below are exact, so even
  // a single step of movement would fail them.
  f.Seconds(2.0);
  EXPECT_EQ(f.Player()->GetTransform().Position(), at);
  EXPECT_EQ(f.engine.GetTime().Now(), now);
  EXPECT_EQ(f.TextOf("Placement Text"), placement);

  f.Tap(f.CentreOf("Resume Button"));
  EXPECT_FALSE(f.Pause().IsPaused());
  EXPECT_EQ(f.TimeScale(), 1.0f);
  EXPECT_FALSE(f.Visible("Pause Panel"));
  f.Seconds(0.5);
  // More than 3 units in half a second shows the runner is back at running pace, not just nudged.
  EXPECT_GT(f.Player()->GetTransform().Position().z, at.z + 3.0f) << "running again";
}

TEST(Pause, WhilePausedOnlyThePauseScreensButtonsTakeTaps) {
  PauseFixture f;
  f.Tap(f.CentreOf("Pause Button"));
  // The HUD is still shown, yet its Pause Button is missing from the list: being visible is not
  // enough to take a tap.
  EXPECT_EQ(f.Tappable(), (std::vector<std::string>{"Resume Button", "Pause Skins Button", "Pause Settings Button"}));
  f.Tap(f.CentreOf("Pause Skins Button"));
  EXPECT_TRUE(f.Visible("Skins Panel"));
  EXPECT_EQ(f.Tappable(), (std::vector<std::string>{"Skin Classic", "Skin Candy", "Skin Night", "Skins Back Button"}))
      << "the skins screen covers the pause screen";
  f.Tap(f.CentreOf("Skins Back Button"));
  EXPECT_FALSE(f.Visible("Skins Panel"));
  f.Tap(f.CentreOf("Pause Settings Button"));
  EXPECT_TRUE(f.Visible("Settings Panel"));
  f.Tap(f.CentreOf("SOUND Switch"));
  // The switch works with the clock stopped and stores its change at once, from the default 1 to
  // 0.
  EXPECT_EQ(engine::Prefs().GetInt("SoundOn", 1), 0);
  // Escape goes straight back to the race, closing what was open.
  f.Key(engine::Key::Escape);
  // One Escape closes both layers, the settings and the pause screen beneath, rather than going
  // back one at a time.
  EXPECT_FALSE(f.Pause().IsPaused());
  EXPECT_FALSE(f.Visible("Settings Panel"));
  EXPECT_FALSE(f.Visible("Pause Panel"));
  EXPECT_EQ(f.TimeScale(), 1.0f);
}

// Escape toggles, but a lost focus only ever sets the pause; if it toggled too, the second loss
// would start the race behind the player's back.
TEST(Pause, EscapePausesAndResumesAndLosingTheFocusPauses) {
  PauseFixture f;
  f.Key(engine::Key::Escape);
  EXPECT_TRUE(f.Pause().IsPaused());
  f.Key(engine::Key::Escape);
  EXPECT_FALSE(f.Pause().IsPaused());
  engine::Input::Get().InjectFocusLost();
  f.Frames();
  EXPECT_TRUE(f.Pause().IsPaused());
  engine::Input::Get().InjectFocusLost();
  f.Frames();
  EXPECT_TRUE(f.Pause().IsPaused()) << "losing it again keeps the pause";
  // Enter taps the shown screen's main button: resume.
  f.Key(engine::Key::Enter);
  EXPECT_FALSE(f.Pause().IsPaused());
}

TEST(Pause, ADragMadeWhilePausedNeverArrivesAsASwerve) {
  PauseFixture f;
  const float heading = f.Heading();
  auto* steering = f.FindAnywhere("Steering Point")->GetComponent<game::FollowFingerRotate>();
  // Indicator and heading are taken before the pause, as the baseline that the ignored input must
  // leave unchanged.
  const Vec3 indicator = steering->Indicator();
  engine::Input& input = engine::Input::Get();
  f.Key(engine::Key::Escape);
  // A finger goes down on the paused race, drags far right, and stays down through the resume.
  input.InjectPointerDown(Vec2(150, 400));
  f.Frames();
  // Drags from x 150 to 150 + 15 * 20 = 450, far enough to be a clear swerve if it got through.
  for (int i = 1; i <= 20; ++i) {
    input.InjectPointerMove(Vec2(150.0f + 15.0f * i, 400));
    f.Frames();
  }
  input.InjectKey(engine::Key::Right, true);
  f.Frames(5);
  // Resumes with the finger and the Right key still down. Input begun during the pause has to stay
  // ignored until it is let go, not just until the clock runs.
  f.Key(engine::Key::Escape);
  input.InjectPointerMove(Vec2(480, 400));
  // Half a second of running gives any leaked steering time to show in the heading.
  f.Frames(30);
  EXPECT_EQ(steering->Indicator(), indicator) << "the steering never saw that finger or key";
  EXPECT_NEAR(f.Heading(), heading, 0.5f);
  input.InjectPointerUp(Vec2(480, 400));
  input.InjectKey(engine::Key::Right, false);
  // The release gets its own frame, so the next touch counts as a new one.
  f.Frames();
  // A fresh drag steers as ever.
  input.InjectPointerDown(Vec2(200, 400));
  f.Frames();
  // Only 50 units of drag, against 300 before, and it must turn the runner: the steering was held
  // back, not switched off.
  for (int i = 1; i <= 10; ++i) {
    input.InjectPointerMove(Vec2(200.0f + 5.0f * i, 400));
    f.Frames();
  }
  f.Seconds(0.3);
  EXPECT_GT(f.Player()->GetTransform().Forward().x, 0.1f);
}

// While paused, the clock's scale stays 0 and requests change only the scale kept for the resume.
// Here that goes from slow to 1, to 0.5 and back to slow, and the last one applies.
TEST(Pause, ASlowMotionRequestDuringThePauseWaitsForTheResume) {
  PauseFixture f;
  auto* slowmo = f.Manager()->GetGameObject().AddComponent<game::SlowmoToggler>();
  slowmo->Slowmo(true);
  f.Frames();
  f.Tap(f.CentreOf("Pause Button"));
  EXPECT_EQ(f.Pause().ResumeTimeScale(), game::SlowmoToggler::kSlowScale) << "the scale before the pause";
  const double now = f.engine.GetTime().Now();
  slowmo->Slowmo(false);
  f.Frames(3);
  EXPECT_EQ(f.TimeScale(), 0.0f) << "the clock stays stopped";
  EXPECT_EQ(f.engine.GetTime().Now(), now) << "not a moment of game time passed";
  EXPECT_EQ(f.Pause().ResumeTimeScale(), 1.0f);
  // Whoever sets the scale behind the toggle's back is caught before the next frame too.
  f.engine.GetTime().SetTimeScale(0.5f);
  f.Frames(2);
  EXPECT_EQ(f.TimeScale(), 0.0f);
  // A scale set directly may let one frame tick before the pause puts it back to 0, so a sixtieth
  // of a second is allowed here, unlike the exact check above.
  EXPECT_NEAR(f.engine.GetTime().Now(), now, 1.0 / 60.0) << "one frame at most";
  EXPECT_EQ(f.Pause().ResumeTimeScale(), 0.5f);
  slowmo->Slowmo(true);
  f.Frames();
  f.Tap(f.CentreOf("Resume Button"));
  EXPECT_EQ(f.TimeScale(), game::SlowmoToggler::kSlowScale) << "the last request, on resume";
  slowmo->Slowmo(false);
}

// The time scale, the Ui block and the held-back input belong to the engine and not to the scene,
// so a reload does not clear them by itself. Left set, the new scene would stand still and ignore
// taps.
TEST(Pause, ASceneLoadDuringThePauseLeavesAGameThatRunsAndHears) {
  PauseFixture f;
  f.Tap(f.CentreOf("Pause Button"));
  // Replay loads the scene again without Resume having been tapped; the frames after it give the
  // load time to happen.
  f.Manager()->SetState(GameState::Replay);
  f.Frames(3);
  EXPECT_EQ(f.TimeScale(), 1.0f);
  EXPECT_FALSE(engine::Ui::Get().InputBlocked());
  EXPECT_FALSE(engine::Input::Get().GameInputHeldBack());
  EXPECT_FALSE(f.Visible("Pause Panel"));
}
