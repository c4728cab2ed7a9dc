/*
 * Tests how the selected skin reaches the images and labels of a scene, and how the selection is
 * stored. SkinManager holds the list of skins, keeps the index in the preferences under
 * "SkinIndex" and announces a change through OnChange, to which live Skin components respond by
 * updating their element. OnChange is static and outlasts any one scene, which is why some tests
 * count its handlers. SkinFixture registers the sprites, loads the scene and runs one frame, and
 * ShownSkin then works out from the elements which skin they display.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/skins/Skin.h"
#include "game/skins/SkinManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/Storage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "tests/support/LogCapture.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using game::Skin;
using game::SkinManager;
using game::SpriteType;
using game::UIType;

namespace {

const Vec4 kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1);

// Three skins whose sprites all have sizes of their own, so a native size shows which one an
// image took.
std::vector<game::SkinData> TestSkins() {
  // A skin's position in the list is its index, and the digit in its sprite names repeats it, so
  // "play1" can only come from index 1.
  return {{"zero", "play0", "replay0", "coin0", kRed},
          {"one", "play1", "replay1", "coin1", kBlue},
          {"two", "play2", "replay2", "coin2", kGreen}};
}

// A scene "Skins": the manager, then a canvas with a play button (image and label) and a coin
// icon on a shown panel, and the same on a panel that is hidden from the start.
void BuildSkinScene(engine::Scene& scene) {
  // The manager is created ahead of the Skin components that depend on it.
  scene.CreateObject("SkinManager")->AddComponent<SkinManager>()->skins = TestSkins();
  GameObject* canvas = scene.CreateObject("Canvas");
  engine::AddCanvas(*canvas);
  for (const char* panelName : {"Shown", "Hidden"}) {
    GameObject* panel = scene.CreateObject(panelName, canvas);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    GameObject* play = scene.CreateObject(std::string(panelName) + " Play", panel);
    play->AddComponent<engine::RectTransform>();
    // This name belongs to no skin, so ShownSkin returns -1 for a button that no Skin has updated
    // yet.
    play->AddComponent<engine::Image>("unskinned");
    play->AddComponent<Skin>(UIType::Sprite, SpriteType::PlayButton);
    GameObject* label = scene.CreateObject(std::string(panelName) + " Label", play);
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<engine::Text>("PLAY");
    // With the Text type, the same PlayButton entry supplies the label's colour instead of a
    // sprite.
    label->AddComponent<Skin>(UIType::Text, SpriteType::PlayButton);
    GameObject* coin = scene.CreateObject(std::string(panelName) + " Coin", panel);
    coin->AddComponent<engine::RectTransform>();
    coin->AddComponent<engine::Image>("unskinned");
    coin->AddComponent<Skin>(UIType::Sprite, SpriteType::Coin);
  }
  // Hidden while the scene is still being built, so the Skin components on this panel do not
  // listen for changes until it is first shown.
  scene.Find("Hidden")->SetActive(false);
}

struct SkinFixture {
  engine::Engine engine{1};
  // Kept as a member so that tests can read and overwrite the stored index directly.
  std::shared_ptr<engine::Storage> storage = std::make_shared<engine::Storage>();

  SkinFixture() {
    engine.SetService<engine::Storage>(storage);
    for (int i = 0; i < 3; ++i) {
      // Each index adds 10 to the width: play buttons are 500, 510 and 520 wide, and coins 60, 70
      // and 80. They are registered before the scene loads, because the first skin applied already
      // needs the sizes.
      engine::SpriteCatalog::Get().Register("play" + std::to_string(i), Vec2(500.0f + 10.0f * i, 180.0f));
      engine::SpriteCatalog::Get().Register("coin" + std::to_string(i), Vec2(60.0f + 10.0f * i));
    }
    engine::SceneManager::Get().Register({"Skins", 0, BuildSkinScene});
    engine::SceneManager::Get().LoadSceneNow("Skins");
    Frames();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Returns the first match in tree order, including objects on hidden panels, or null if there is
  // none.
  GameObject* Object(const std::string& name) {
    for (GameObject* o : engine.ActiveScene()->PreOrder())
      if (o->Name() == name) return o;
    return nullptr;
  }
  // What a play button, its label and a coin icon of a panel show, as a skin index (-1: none).
  int ShownSkin(const std::string& panel) {
    const engine::Image* play = Object(panel + " Play")->GetComponent<engine::Image>();
    const engine::Image* coin = Object(panel + " Coin")->GetComponent<engine::Image>();
    const engine::Text* label = Object(panel + " Label")->GetComponent<engine::Text>();
    for (int i = 0; i < 3; ++i) {
      const game::SkinData skin = TestSkins()[static_cast<size_t>(i)];
      // The play button's sprite alone decides the index. The coin, the label's colour and both
      // sizes must then agree with it; a mismatch fails the test but still returns that index.
      if (play->sprite != skin.playButton) continue;
      EXPECT_EQ(coin->sprite, skin.coin) << panel;
      EXPECT_EQ(label->color, skin.playButtonColor) << panel;
      EXPECT_EQ(play->GetComponent<engine::RectTransform>()->sizeDelta, Vec2(500.0f + 10.0f * i, 180.0f)) << panel;
      EXPECT_EQ(coin->GetComponent<engine::RectTransform>()->sizeDelta, Vec2(60.0f + 10.0f * i)) << panel;
      return i;
    }
    return -1;
  }
};

}  // namespace

TEST(Skins, EveryStartSelectsTheFirstSkinWhateverWasStored) {
  auto storage = std::make_shared<engine::Storage>();
  // Index 2 is valid for this list, so the reset to 0 cannot be mistaken for a correction of a bad
  // value. The test does without SkinFixture because the value has to be stored before the scene
  // loads.
  storage->Prefs().SetInt("SkinIndex", 2);
  engine::Engine engine{1};
  engine.SetService<engine::Storage>(storage);
  engine::SceneManager::Get().Register({"Skins", 0, BuildSkinScene});
  engine::SceneManager::Get().LoadSceneNow("Skins");
  // The default of -1 tells a missing entry from a stored 0.
  EXPECT_EQ(storage->Prefs().GetInt("SkinIndex", -1), 0);
  EXPECT_EQ(SkinManager::Instance()->SelectedSkin()->skinName, "zero");
}

TEST(Skins, AChangeReachesEveryLiveSkinAtOnceHiddenOnesToo) {
  SkinFixture f;
  EXPECT_EQ(f.ShownSkin("Shown"), 0);
  // A panel shown once and hidden again: its skins were created, so they follow while hidden.
  f.Object("Hidden")->SetActive(true);
  f.Frames();
  EXPECT_EQ(f.ShownSkin("Hidden"), 0);
  f.Object("Hidden")->SetActive(false);

  SkinManager::Instance()->ChangeSkin(1);
  EXPECT_EQ(f.storage->Prefs().GetInt("SkinIndex", -1), 1);
  EXPECT_EQ(f.ShownSkin("Shown"), 1) << "inside the call, not a frame later";
  EXPECT_EQ(f.ShownSkin("Hidden"), 1);
}

// The change is announced before the hidden panel's skins are listening, so they miss it. On first
// showing they have to take the manager's current selection instead.
TEST(Skins, APanelNeverShownYetTakesTheSkinWhenFirstShown) {
  SkinFixture f;
  SkinManager::Instance()->ChangeSkin(2);
  f.Object("Hidden")->SetActive(true);
  f.Frames();
  EXPECT_EQ(f.ShownSkin("Hidden"), 2);
}

TEST(Skins, ADestroyedSkinNoLongerReacts) {
  SkinFixture f;
  GameObject* play = f.Object("Shown Play");
  // Only the Skin component is destroyed; the button and its image remain, so the image can be
  // checked for staying unchanged.
  f.engine.ActiveScene()->Destroy(play->GetComponent<Skin>());
  f.Frames();
  // Taken after the removal, so the last check shows that announcing a change neither adds nor
  // drops handlers.
  const size_t before = SkinManager::OnChange.HandlerCount();
  SkinManager::Instance()->ChangeSkin(1);
  EXPECT_EQ(play->GetComponent<engine::Image>()->sprite, "play0") << "its image stays as it was";
  EXPECT_EQ(f.Object("Shown Coin")->GetComponent<engine::Image>()->sprite, "coin1");
  EXPECT_EQ(SkinManager::OnChange.HandlerCount(), before);
}

TEST(Skins, SkinsOfAnUnloadedSceneAreGoneFromTheNotification) {
  // A baseline is used instead of zero because the static notification may already carry entries
  // when this test begins.
  const size_t idle = SkinManager::OnChange.HandlerCount();
  {
    SkinFixture f;
    const size_t oneScene = SkinManager::OnChange.HandlerCount();
    // The three are the play button, its label and the coin icon of the shown panel.
    EXPECT_EQ(SkinManager::OnChange.LiveHandlers(), 3u) << "the hidden panel's skins are not created yet";
    for (int i = 0; i < 3; ++i) {
      // Each load is given a frame to finish. Without proper removal the count would grow with
      // each round.
      engine::SceneManager::Get().LoadScene("Skins");
      f.Frames();
    }
    EXPECT_EQ(SkinManager::OnChange.HandlerCount(), oneScene) << "each load leaves only its own";
    SkinManager::Instance()->ChangeSkin(2);
    EXPECT_EQ(f.ShownSkin("Shown"), 2);
  }
  // Leaving the block destroys the fixture and its engine, and the last scene's handlers have to
  // go with them.
  EXPECT_EQ(SkinManager::OnChange.HandlerCount(), idle);
}

TEST(Skins, AnIndexOutsideTheListIsIgnoredWithAWarning) {
  SkinFixture f;
  SkinManager::Instance()->ChangeSkin(1);
  testsupport::LogCapture log;
  // Valid indices are 0 to 2, so 3 is the first one past the end. Each bad index must warn once
  // and leave both the stored value and the shown skin alone.
  for (int index : {3, -1, 1000}) SkinManager::Instance()->ChangeSkin(index);
  EXPECT_EQ(log.Count(spdlog::level::warn, "no skin"), 3);
  EXPECT_EQ(f.storage->Prefs().GetInt("SkinIndex", -1), 1);
  EXPECT_EQ(f.ShownSkin("Shown"), 1);
  f.storage->Prefs().SetInt("SkinIndex", 7);  // written behind the manager's back
  // The selection is looked up from the stored index, and 7 has no entry in a list of three, so
  // the first skin is returned instead.
  EXPECT_EQ(SkinManager::Instance()->SelectedSkin()->skinName, "zero");
}

TEST(Skins, ASecondManagerDestroysItsOwnObjectAndChangesNothing) {
  SkinFixture f;
  SkinManager* first = SkinManager::Instance();
  // Moves away from index 0 first: starting a manager normally resets the selection to 0, so a
  // second one doing the same would be noticed here.
  first->ChangeSkin(2);
  GameObject* second = f.engine.ActiveScene()->CreateObject("Second");
  second->AddComponent<SkinManager>()->skins = TestSkins();
  // Gives the second manager the frame in which its object is removed.
  f.Frames();
  EXPECT_EQ(SkinManager::Instance(), first);
  EXPECT_EQ(f.storage->Prefs().GetInt("SkinIndex", -1), 2);
  EXPECT_EQ(f.ShownSkin("Shown"), 2);
  EXPECT_EQ(f.Object("Second"), nullptr);
}
