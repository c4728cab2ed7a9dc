/*
 * Builds a playable reward scene in code and gives tests short ways to step it and look into it.
 * The fixture sets up storage, screen size and haptics, registers the scene under the name "Game"
 * and loads it; the builder then takes the spine's panels and hangs the reward elements on them.
 * Because the builder stays registered, a reload during a test runs it again with the same
 * options. The accessors look their objects up on each call, so after a reload they return the new
 * scene's objects, while pointers kept from before are stale.
 */
#pragma once
// A small reward scene on the spine of the flow tests: the level-complete panel and the chest
// room as their own canvases, with plain elements where the game's screens have artwork, and a
// recorder for the haptic pulses.
#include <memory>
#include <string>
#include <vector>

#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/LevelCompletePanel.h"
#include "game/rewards/Prize.h"
#include "game/rewards/SpreadCollectable.h"
#include "game/rewards/UICoin.h"
#include "platform/anim/Animator.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/flow/SpineFixture.h"

namespace rewardtest {

// Keeps the presets in the order they were played, so a test can check the sequence as well as the
// number of pulses. The fixture and the engine's haptics share it through a shared_ptr.
struct HapticRecorder : engine::HapticSink {
  std::vector<int> presets;
  void Play(int preset) override { presets.push_back(preset); }
  int Count(int preset) const {
    int n = 0;
    for (int p : presets) n += p == preset;
    return n;
  }
};
inline constexpr int kLightPreset = 4;
inline constexpr int kMediumPreset = 5;

// These have to be filled in before the fixture is constructed, because its constructor already
// builds the scene from them.
struct RewardOptions {
  flowtest::SpineOptions spine;
  int chestCount = 9;
  int bestPrizeCount = 1;
  int keyPrice = 100;
  int prizeMin = 20;
  int prizeMax = 100;
  int bestCoin = 300;
  int burstSpawnCount = 4;
  int spreadRange = 0;
};

// The element is made in the parent's own scene, so this works on a panel as well as on the root
// handed to a template while it is being spawned.
inline engine::GameObject* Element(engine::GameObject& parent, const std::string& name, engine::Vec2 at,
                                   engine::Vec2 size = engine::Vec2(100, 100)) {
  engine::GameObject* o = parent.GetScene().CreateObject(name, &parent);
  o->AddComponent<engine::RectTransform>(engine::Vec2(0.5f), size, at);
  return o;
}

// The text starts as "?", so an element that the game code has not filled yet can be told from one
// that it has.
inline engine::Text* TextElement(engine::GameObject& parent, const std::string& name, engine::Vec2 at) {
  return Element(parent, name, at)->AddComponent<engine::Text>("?");
}

// A target for flying coins: an animator with the state they play when they arrive.
inline engine::GameObject* CoinTarget(engine::GameObject& parent, const std::string& name, engine::Vec2 at) {
  engine::GameObject* target = Element(parent, name, at);
  auto* animator = target->AddComponent<engine::Animator>();
  animator->AddState("Idle");
  animator->AddState("CollectableScale", engine::AnimationClip(0.2f, false));
  return target;
}

// The function runs on the root of a newly spawned coin. The UICoin it adds is also what Flying()
// counts.
inline engine::Template FlyingCoin() {
  return {"Flying Coin", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>(engine::Vec2(0.5f), engine::Vec2(40, 40));
            root.AddComponent<game::UICoin>();
          }};
}

// The target may be null, as it is for the coin prizes, which are built as templates before they
// belong to any chest. One range serves both axes.
inline game::SpreadCollectable* Burst(engine::GameObject& parent, engine::Vec2 at, engine::GameObject* target,
                                      int spawnCount, int range) {
  auto* burst = Element(parent, "Burst", at, engine::Vec2(10, 10))->AddComponent<game::SpreadCollectable>();
  burst->spawnObject = FlyingCoin();
  burst->targetObject = target;
  burst->spawnCount = spawnCount;
  burst->spreadRangeX = range;
  burst->spreadRangeY = range;
  return burst;
}

inline void BuildLevelComplete(engine::GameObject& panel, const RewardOptions& o) {
  engine::AddCanvas(panel);
  auto* screen = panel.AddComponent<game::LevelCompletePanel>();
  engine::GameObject* title = Element(panel, "Title", engine::Vec2(0, 500));
  // Title and button start hidden, so a test that finds them active knows that the screen itself
  // has shown them.
  title->SetActive(false);
  screen->levelCompleteText = title;
  engine::GameObject* button = Element(panel, "Claim", engine::Vec2(0, -600), engine::Vec2(500, 180));
  // The click holds a Ref and looks the panel up when pressed, so a press after the panel is gone
  // does nothing instead of using a dead pointer.
  engine::Ref<game::LevelCompletePanel> ref(screen);
  button->AddComponent<engine::Button>()->AddClickAction([ref] {
    if (game::LevelCompletePanel* p = ref.Get()) p->Earn();
  });
  button->SetActive(false);
  screen->replayButton = button;
  screen->totalCoinText = TextElement(panel, "Total", engine::Vec2(300, 800));
  screen->levelCoinText = TextElement(panel, "Level Coins", engine::Vec2(0, 0));
  screen->multiplierText = TextElement(panel, "Multiplier", engine::Vec2(200, 0));
  engine::GameObject* target = CoinTarget(panel, "Total Icon", engine::Vec2(200, 800));
  screen->spreadCollectable = Burst(panel, engine::Vec2(0, 0), target, o.burstSpawnCount, o.spreadRange);
}

inline engine::Template PrizeTemplate(game::PrizeType type, const RewardOptions& o) {
  // The type and the options are copied into the function, since it runs when a chest spawns its
  // prize, long after this call has returned. A best prize has a fixed amount and no burst of its
  // own; a coin prize gets a range to draw from and a burst of two coins.
  return {type == game::PrizeType::Best ? "Best Prize" : "Coin Prize", [type, o](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>(engine::Vec2(0.5f), engine::Vec2(80, 80));
            auto* prize = root.AddComponent<game::Prize>();
            prize->type = type;
            prize->minRange = o.prizeMin;
            prize->maxRange = o.prizeMax;
            prize->coinText = TextElement(root, "Amount", engine::Vec2(0, -30));
            if (type == game::PrizeType::Best) {
              prize->coin = o.bestCoin;
              prize->coinText->text = "BEST";
            } else {
              prize->spreadCollectable = Burst(root, engine::Vec2(0.0f), nullptr, 2, 30);
            }
          }};
}

inline void BuildChestRoom(engine::GameObject& panel, const RewardOptions& o) {
  engine::AddCanvas(panel);
  auto* room = panel.AddComponent<game::ChestPanel>();
  engine::Ref<game::ChestPanel> ref(room);
  // Chests fill rows of three from the top left: chest 0 is at (-300, 300), chest 4 at (0, 0) and
  // chest 8 at (300, -300). More than nine continue in further rows below.
  for (int i = 0; i < o.chestCount; ++i) {
    engine::GameObject* chest =
        Element(panel, "Chest " + std::to_string(i), engine::Vec2((i % 3 - 1) * 300.0f, (1 - i / 3) * 300.0f),
                engine::Vec2(200, 200));
    // The index is captured by value and equals the chest's place in room->chests, because the
    // chests are appended in the same order. Changing one without the other would make a press
    // open a different chest.
    chest->AddComponent<engine::Button>()->AddClickAction([ref, i] {
      if (game::ChestPanel* r = ref.Get()) r->ChooseChest(i);
    });
    auto* ui = chest->AddComponent<game::ChestUI>();
    ui->animator = chest->AddComponent<engine::Animator>();
    ui->chest = Element(*chest, "Look", engine::Vec2(0.0f));
    ui->container = Element(*chest, "Holder", engine::Vec2(0.0f));
    ui->prizes = {{game::PrizeType::Normal, PrizeTemplate(game::PrizeType::Normal, o)},
                  {game::PrizeType::Best, PrizeTemplate(game::PrizeType::Best, o)}};
    room->chests.push_back(ui);
  }
  engine::GameObject* keys = Element(panel, "Keys", engine::Vec2(0, -700), engine::Vec2(600, 150));
  keys->AddComponent<engine::CanvasGroup>();
  room->keysContainer = keys;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* key = Element(*keys, "Key " + std::to_string(i), engine::Vec2((i - 1) * 180.0f, 0));
    key->AddComponent<engine::Animator>();
    Element(*key, "Key Look", engine::Vec2(0.0f))->GetTransform().SetLocalScale(engine::Vec3(0.5f));
    room->keys.push_back(key);
  }
  room->extraKeysText = TextElement(*keys, "Extra Keys", engine::Vec2(380, 0));
  engine::GameObject* offer = Element(panel, "Fresh Keys", engine::Vec2(0, -650), engine::Vec2(500, 150));
  offer->AddComponent<engine::Button>()->AddClickAction([ref] {
    if (game::ChestPanel* r = ref.Get()) r->CallbackHandler();
  });
  offer->SetActive(false);
  room->additionalKeyButton = offer;
  engine::GameObject* leave = Element(panel, "No Thanks", engine::Vec2(0, -850), engine::Vec2(400, 120));
  leave->AddComponent<engine::Button>()->AddClickAction([ref] {
    if (game::ChestPanel* r = ref.Get()) r->NoThanks();
  });
  leave->SetActive(false);
  room->noThanksButton = leave;
  // The price is a child of the offer button, so it is shown and hidden together with it.
  room->keyPriceText = TextElement(*offer, "Price", engine::Vec2(0.0f));
  room->spreadTarget = CoinTarget(panel, "Room Coin Icon", engine::Vec2(300, 850));
  room->coinText = TextElement(panel, "Room Coins", engine::Vec2(400, 850));
  room->bestPrizeCount = o.bestPrizeCount;
  room->keyPrice = o.keyPrice;
}

inline void BuildRewardScene(engine::Scene& scene, const RewardOptions& o) {
  // The spine comes first because it creates the roots that the loop looks for by name. If a name
  // does not match, that panel is left without its reward elements and no error is raised here.
  flowtest::BuildSpine(scene, o.spine);
  for (engine::GameObject* root : scene.Roots()) {
    if (root->Name() == "LevelComplete") BuildLevelComplete(*root, o);
    if (root->Name() == "Chest") BuildChestRoom(*root, o);
  }
}

// The registered scene builder captures this fixture, so the fixture must stay where it is while
// scenes can still be loaded. Passing in a storage lets a test start from values saved earlier;
// without one it starts with a new, separate storage.
struct RewardsFixture {
  engine::Engine engine;
  RewardOptions options;
  std::shared_ptr<HapticRecorder> haptics = std::make_shared<HapticRecorder>();

  explicit RewardsFixture(RewardOptions o = {}, uint64_t seed = 1, std::shared_ptr<engine::Storage> storage = nullptr)
      : engine(seed), options(o) {
    engine.SetService<engine::Storage>(storage ? storage : std::make_shared<engine::Storage>());
    engine::Input::Get().SetScreenSize(540, 960);
    engine::Haptics::Get().SetSink(haptics);
    engine::SceneManager::Get().Register({"Game", 1, [this](engine::Scene& s) { BuildRewardScene(s, options); }});
    // Loading comes last, since the builder reads options and the scene may use the storage, the
    // screen size and the haptic sink set above.
    engine::SceneManager::Get().LoadSceneNow("Game");
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Adding 0.5 rounds to the nearest frame, so 1.1 s gives 66 frames even if the product comes out
  // slightly below 66.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  double Now() { return engine.GetTime().Now(); }
  engine::Scene& Scene() { return *engine.ActiveScene(); }
  game::GameManager& Manager() { return *game::GameManager::Instance(); }
  game::CoinManager& Coins() { return *Manager().coinManager; }
  engine::PrefsStore& Prefs() { return engine::Prefs(); }
  // Returns the first match in pre-order, inactive objects included, or null if there is none.
  // Names such as "Burst" and "Amount" can occur several times, so those give whichever comes
  // first. Objects waiting to be destroyed are skipped.
  engine::GameObject* Find(const std::string& name) {
    for (engine::GameObject* o : Scene().PreOrder())
      if (o->Name() == name && !o->IsMarkedForDestroy()) return o;
    return nullptr;
  }
  engine::GameObject* PanelObject(game::Panels p) { return Manager().panelManager->FindPanel(p); }
  game::LevelCompletePanel& LevelComplete() { return *PanelObject(game::Panels::LevelCompletePanel)->GetComponent<game::LevelCompletePanel>(); }
  game::ChestPanel& Room() { return *PanelObject(game::Panels::ChestPanel)->GetComponent<game::ChestPanel>(); }
  // The index is not checked, so it has to be from 0 to chestCount - 1.
  game::ChestUI& Chest(int i) { return *Room().chests[static_cast<size_t>(i)].Get(); }
  std::string TextOf(const std::string& name) {
    engine::GameObject* o = Find(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // Shows the chest room as the level-complete screen would, and lets it prepare.
  void OpenRoom() {
    PanelObject(game::Panels::ChestPanel)->SetActive(true);
    Frames();
  }
  int Flying() { return static_cast<int>(Scene().FindObjectsOfType<game::UICoin>(true).size()); }
};

}  // namespace rewardtest
