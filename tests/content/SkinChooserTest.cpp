/*
 * Drives the skin chooser with injected taps and checks that a pick reskins the screen, is stored,
 * and comes back after scene loads and restarts. Most tests run a small home screen built on the
 * game's real skins; one uses the full game scene. Two stored values matter: SkinChoice holds the
 * player's pick, and SkinIndex tells which skin is selected now. Tests share a pick by giving the
 * same storage to a second fixture, or plant one in the storage before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/Skins.h"
#include "tests/content/GameSceneFixture.h"
#include "content/UiKit.h"
#include "game/skins/SkinManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/Storage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// A home screen in miniature: a skinned play button with its label, a skinned coin icon and
// the chooser, on the real skins.
void BuildChooserScene(engine::Scene& scene) {
  content::AddSkinManager(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  engine::AddCanvas(*canvas);
  engine::Button* play = content::MakeButton(*canvas, "Play Button", "PLAY", engine::Vec4(0.2f, 0.8f, 0.3f, 1.0f),
                                             Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(400.0f, 100.0f), nullptr);
  content::FollowSkin(*play->GetComponent<engine::Image>(), game::SpriteType::PlayButton);
  // The label is the button's first child, so this relies on MakeButton creating it there.
  content::FollowSkin(*play->GetGameObject().GetChild(0)->GetComponent<engine::Text>());
  content::FollowSkin(*content::MakeImage(*canvas, "Coin Icon", "circle", engine::Vec4(1.0f), Vec2(0.9f, 0.9f), Vec2(0.0f),
                                          Vec2(50.0f)),
                      game::SpriteType::Coin);
  content::BuildSkinChooser(*canvas, Vec2(0.5f, 0.1f), Vec2(0.0f));
}

struct ChooserFixture {
  engine::Engine engine{1};
  // Without a storage the fixture makes an empty one, so a pick cannot leak from one test to
  // another. Handing in the storage of an earlier fixture stands for starting the game again on
  // the same device.
  explicit ChooserFixture(std::shared_ptr<engine::Storage> storage = nullptr) {
    // Set before the scene is loaded, so the chooser finds the stored pick when it is built.
    engine.SetService<engine::Storage>(storage ? storage : std::make_shared<engine::Storage>());
    engine::Input::Get().SetScreenSize(540, 960);
    engine::SceneManager::Get().Register({"Chooser", 1, BuildChooserScene});
    engine::SceneManager::Get().LoadSceneNow("Chooser");
    Frames();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  GameObject* Find(const std::string& name) { return engine.ActiveScene()->Find(name); }
  // Presses at the middle of the named object's screen rect. Press and release get a frame each,
  // so the UI sees them as two events in order. The object must exist, as the result of Find is
  // not checked.
  void Tap(const std::string& name) {
    const Vec2 at = engine::Ui::Get().ScreenRect(*Find(name)->GetComponent<engine::RectTransform>()).Center();
    engine::Input::Get().InjectPointerDown(at);
    Frames();
    engine::Input::Get().InjectPointerUp(at);
    Frames();
  }
  std::string Sprite(const std::string& name) { return Find(name)->GetComponent<engine::Image>()->sprite; }
};

}  // namespace

TEST(SkinChooser, ATapOnASwatchReskinsTheScreen) {
  ChooserFixture f;
  const std::vector<game::SkinData> skins = content::GameSkins();
  ASSERT_GE(skins.size(), 2u);
  EXPECT_EQ(f.Sprite("Play Button"), skins[0].playButton);
  EXPECT_EQ(f.Sprite("Coin Icon"), skins[0].coin);
  // Skin 0 comes last because the screen starts with it: a tap on it proves something just after
  // another skin has been shown.
  for (size_t i : {skins.size() - 1, size_t{1}, size_t{0}}) {
    f.Tap("Skin " + skins[i].skinName);
    // The fallback is -1, so a missing entry cannot pass for skin 0.
    EXPECT_EQ(engine::Prefs().GetInt("SkinIndex", -1), static_cast<int>(i));
    EXPECT_EQ(f.Sprite("Play Button"), skins[i].playButton);
    EXPECT_EQ(f.Sprite("Coin Icon"), skins[i].coin);
    EXPECT_EQ(f.Find("Play Button Label")->GetComponent<engine::Text>()->color, skins[i].playButtonColor);
    EXPECT_EQ(f.Find("Play Button")->GetComponent<engine::RectTransform>()->sizeDelta, content::kSkinPlayButtonSize);
    EXPECT_EQ(f.Find("Coin Icon")->GetComponent<engine::RectTransform>()->sizeDelta, content::kSkinCoinSize);
  }
}

// Every manager start selects skin 0; the player's pick goes over it after each load, and a
// new start of the game on the same store keeps it too.
TEST(SkinChooser, APickLastsThroughSceneLoadsAndRestarts) {
  auto storage = std::make_shared<engine::Storage>();
  const std::vector<game::SkinData> skins = content::GameSkins();
  {
    // The inner block destroys this fixture and its engine before the second one starts, so the
    // storage is what carries the pick across.
    ChooserFixture f(storage);
    f.Tap("Skin " + skins[2].skinName);
    // Unlike the fixture's LoadSceneNow this is a request, and the frames after it give the load
    // time to happen.
    engine::SceneManager::Get().LoadScene("Chooser");
    f.Frames(2);
    EXPECT_EQ(engine::Prefs().GetInt("SkinIndex", -1), 2);
    EXPECT_EQ(f.Sprite("Play Button"), skins[2].playButton);
  }
  ChooserFixture restarted(storage);
  EXPECT_EQ(restarted.Sprite("Play Button"), skins[2].playButton);
  EXPECT_EQ(restarted.Sprite("Coin Icon"), skins[2].coin);
}

TEST(SkinChooser, AStoredPickThatNamesNoSkinLeavesTheFirst) {
  // One value below the range and two above it. The 3 names no skin just while there are three of
  // them; a fourth would make it a valid pick and this case would fail.
  for (int stored : {-1, 3, 99}) {
    SCOPED_TRACE(stored);
    auto storage = std::make_shared<engine::Storage>();
    storage->Prefs().SetInt("SkinChoice", stored);
    ChooserFixture f(storage);
    EXPECT_EQ(f.Sprite("Play Button"), content::GameSkins()[0].playButton);
    EXPECT_EQ(engine::Prefs().GetInt("SkinIndex", 0), 0);
  }
}

// In the real game scene a saved level skips the home screen and its chooser: the pick is
// applied all the same.
TEST(SkinChooser, APickIsAppliedWhenTheHomeScreenIsSkipped) {
  // With LevelUp at 0 the home panel is shown and with 1 it is not, as the last check confirms;
  // the stored skin must be selected either way.
  for (int levelUp : {0, 1}) {
    SCOPED_TRACE(levelUp);
    auto storage = std::make_shared<engine::Storage>();
    storage->Prefs().SetInt("SkinChoice", 1);
    storage->Prefs().SetInt("LevelUp", levelUp);
    contenttest::GameSceneFixture f(content::kGameScene, storage);
    f.Frames(2);
    ASSERT_NE(game::SkinManager::Instance(), nullptr);
    EXPECT_EQ(game::SkinManager::Instance()->SelectedSkin()->skinName, content::GameSkins()[1].skinName);
    EXPECT_EQ(f.Shown(game::Panels::HomePanel), levelUp == 0);
  }
}

// The selected skin's chip is ringed brighter and wider than the others, and every chip stands
// on a ring of its own, so none is lost on a background of its own colour.
TEST(SkinChooser, TheSelectedChipIsMarkedAndEveryChipStandsOnItsRing) {
  ChooserFixture f;
  const std::vector<game::SkinData> skins = content::GameSkins();
  auto ring = [&](size_t i) { return f.Find("Skin " + skins[i].skinName + " Ring"); };
  // Each pick is followed by a look at all the chips, so a ring left marked from the pick before
  // would show up.
  for (size_t picked : {size_t{1}, skins.size() - 1, size_t{0}}) {
    SCOPED_TRACE(picked);
    f.Tap("Skin " + skins[picked].skinName);
    for (size_t i = 0; i < skins.size(); ++i) {
      const Vec2 chip = f.Find("Skin " + skins[i].skinName)->GetComponent<engine::RectTransform>()->sizeDelta;
      const Vec2 around = ring(i)->GetComponent<engine::RectTransform>()->sizeDelta;
      EXPECT_GT(around.x, chip.x);
      EXPECT_GT(around.y, chip.y);
      // The picked chip has passed the size checks above; comparing its ring with itself would
      // fail.
      if (i == picked) continue;
      EXPECT_NE(ring(i)->GetComponent<engine::Image>()->color, ring(picked)->GetComponent<engine::Image>()->color);
      EXPECT_LT(around.x, ring(picked)->GetComponent<engine::RectTransform>()->sizeDelta.x);
    }
  }
}
