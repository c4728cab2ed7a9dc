// The settings screen from the home screen: two switches stored as the player flips them.
#include <gtest/gtest.h>

#include "game/screens/SettingsPanel.h"
#include "platform/audio/Audio.h"
#include "tests/content/GameSceneFixture.h"

using namespace contenttest;

namespace {

// False covers both an object that is absent and one that is inactive, itself or through a parent.
// The test therefore asserts true for the same name before it relies on a false.
bool Visible(GameSceneFixture& f, const std::string& name) {
  engine::GameObject* o = f.FindAnywhere(name);
  return o && o->ActiveInHierarchy();
}

}  // namespace

TEST(Settings, TheHomeScreenOpensThemAndEachSwitchStoresItsValue) {
  GameSceneFixture f;
  // Long enough for the home screen's Play Button, which appears 0.8 s after its panel and is
  // aimed at further down.
  f.Seconds(0.9);
  EXPECT_TRUE(game::SettingsPanel::SoundOn()) << "on until the player says no";
  EXPECT_TRUE(game::SettingsPanel::HapticsOn());
  f.Tap(f.CentreOf("Home Settings Button"));
  ASSERT_TRUE(Visible(f, "Settings Panel"));
  EXPECT_EQ(f.TextOf("SOUND Value"), "ON");
  EXPECT_EQ(f.TextOf("HAPTICS Value"), "ON");
  EXPECT_FALSE(engine::Prefs().HasKey("SoundOn")) << "showing the screen stores nothing";
  EXPECT_FALSE(engine::Prefs().HasKey("HapticsOn"));

  struct Flip {
    const char* button;
    const char* key;
    const char* value;
    int stored;
  };
  // Order matters, since each tap flips the value left by the one before. SOUND goes 1, 0, 1 and
  // HAPTICS goes 1, 0, so the loop ends with sound on and haptics off.
  for (Flip flip : {Flip{"SOUND Switch", "SoundOn", "SOUND Value", 0}, Flip{"HAPTICS Switch", "HapticsOn", "HAPTICS Value", 0},
                    Flip{"SOUND Switch", "SoundOn", "SOUND Value", 1}}) {
    SCOPED_TRACE(flip.button);
    f.Tap(f.CentreOf(flip.button));
    // The default of -1 is neither stored value, so a key that was never written fails here
    // instead of passing as off.
    EXPECT_EQ(engine::Prefs().GetInt(flip.key, -1), flip.stored);
    EXPECT_EQ(f.TextOf(flip.value), flip.stored ? "ON" : "OFF");
  }
  EXPECT_FALSE(game::SettingsPanel::HapticsOn());
  EXPECT_TRUE(engine::Audio::Get().IsEnabled()) << "sound back on";
  // This third SOUND tap leaves 0 stored, which the reopened screen and the reload below both read
  // back.
  f.Tap(f.CentreOf("SOUND Switch"));
  EXPECT_FALSE(engine::Audio::Get().IsEnabled()) << "the sound service hears of it at once";

  // The screen covers the home screen: play underneath takes no tap.
  f.Tap(f.CentreOf("Play Button"));
  EXPECT_TRUE(Visible(f, "Settings Panel"));
  f.Tap(f.CentreOf("Settings Back Button"));
  EXPECT_FALSE(Visible(f, "Settings Panel"));
  EXPECT_TRUE(f.Shown(game::Panels::HomePanel));
  // Shown again, it reads what was stored.
  f.Tap(f.CentreOf("Home Settings Button"));
  EXPECT_EQ(f.TextOf("HAPTICS Value"), "OFF");
  EXPECT_EQ(f.TextOf("SOUND Value"), "OFF");
  // And the next scene load starts silent.
  engine::Audio::Get().SetEnabled(true);
  // The service has just been forced on while SoundOn is still stored as 0, so silence after the
  // reload can only come from the load applying the stored value.
  f.Manager()->SetState(game::GameState::Replay);
  f.Frames(2);
  EXPECT_FALSE(engine::Audio::Get().IsEnabled());
  engine::Audio::Get().SetEnabled(true);
}
