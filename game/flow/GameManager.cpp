/*
 * Claims the scene's single manager slot, gathers the sibling managers and holds the run's state.
 * Created settles the claim and may open the HUD straight away; Enabled and Disabled then pair the
 * analytics subscription, which only the claimed manager takes. Later, SetState either stores a
 * state or reloads the scene, and ChooseName hands out names from a pool that shrinks with each
 * draw.
 */
#include "game/flow/GameManager.h"

#include "game/flow/CoinManager.h"
#include "game/flow/FileManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "game/flow/TapticManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::Start: return "Start";
    case GameState::Play: return "Play";
    case GameState::GameOver: return "GameOver";
    case GameState::Completed: return "Completed";
    case GameState::Replay: return "Replay";
    case GameState::Pause: return "Pause";
  }
  // Reached only by a value outside the enum. With no default label, a compiler can warn when a
  // new state lacks a case.
  return "Unknown";
}

GameManager::GameManager()
    : nicknames{"Mammoth", "Mastodon", "Canine", "Ratman", "Sabertooth", "Hammerhead", "Viper",
               "Thunderbird", "Froggy", "Wasp", "Hound Dog", "Wildcat", "Husky", "Lobster",
               "Slug", "Spider", "Snake", "Gecko", "Dragon", "Vulture", "Fish",
               "Jackal", "Megalodon", "Bandicoot", "Bulldog", "Catfish", "Dingo", "Highlander",
               "Prawn", "Taz", "Sabre-Tooth", "Bear", "Yak", "Zee-donk", "Dino",
               "T-Rex", "Raptor", "Bird", "Gator", "Bull", "Longhorn"} {}

void GameManager::Created() {
  engine::Engine::Get().GetTime().SetTargetFrameRate(60);
  engine::Input::Get().SetMultiTouchEnabled(false);

  // The first living manager keeps the slot. A later one destroys its whole object, sibling
  // managers included, and returns before it looks any of them up.
  if (GameManager* claimed = instance.Get(); claimed && claimed != this) {
    GetScene().Destroy(&GetGameObject());
    return;
  }
  instance = this;

  panelManager = GetComponent<PanelManager>();
  levelManager = GetComponent<LevelManager>();
  coinManager = GetComponent<CoinManager>();
  tapticManager = GetComponent<TapticManager>();
  fileManager = GetComponent<FileManager>();

  // After a saved level the run skips the home screen and goes straight to the countdown.
  if (levelManager && levelManager->IsLevelUp()) {
    if (panelManager) panelManager->ChangeState(Panels::HomePanel, false, 0);
    levelManager->LevelUp(false);
    // The state is set before the HUD panel is switched on, so whatever the panel runs then
    // already sees Start.
    gameState = GameState::Start;
    if (panelManager) panelManager->ChangeState(Panels::HUDPanel, true, 0);
  }
}

void GameManager::Enabled() {
  // The SDK raises its initialisation once per process; registering here is what makes the
  // gameplay report reach it.
  if (instance.Is(this))
    analyticsHandler_ = engine::Analytics::Initialized.Subscribe(this, [this] { OnAnalyticsInitialized(); });
}

void GameManager::Disabled() {
  // Zero means no subscription is held. The callback captures this, so it must be withdrawn before
  // the manager goes away.
  if (analyticsHandler_) {
    engine::Analytics::Initialized.Unsubscribe(analyticsHandler_);
    analyticsHandler_ = 0;
  }
}

void GameManager::OnAnalyticsInitialized() { engine::Analytics::GameplayStarted(); }

void GameManager::SetState(GameState state) {
  if (state == GameState::Replay) {
    // Returns without touching gameState, so Replay is never stored through this method.
    Replay();
    return;
  }
  gameState = state;
}

void GameManager::Replay() { engine::SceneManager::Get().LoadScene(GetScene().Name()); }

std::string GameManager::ChooseName() {
  if (nicknames.empty()) return "Runner " + std::to_string(++extraNames_);
  // The index is used directly, so the upper bound has to be exclusive: with 3 names left it may
  // be 0, 1 or 2.
  const int index = engine::Engine::Get().GameRandom().Range(0, static_cast<int>(nicknames.size()));
  // Copied before the erase, which would destroy or overwrite the string in the pool.
  std::string name = nicknames[static_cast<size_t>(index)];
  nicknames.erase(nicknames.begin() + index);
  return name;
}

}  // namespace game
