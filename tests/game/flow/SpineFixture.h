/*
 * Provides the engine, the store and the scene that the flow tests share. The fixture installs the
 * storage, registers the builder under the name "Game" and loads it at once, so a test starts with
 * the managers already created. Reloading the scene runs the same builder again with the stored
 * options while the storage stays, which is how tests follow saved values from one session to the
 * next. The accessors look up the current objects on each call, because a reload replaces them.
 */
#pragma once
// A small game scene for the flow tests: the game manager's object with its managers, five plain
// panel objects (home shown, the others hidden) and level templates that only count themselves.
#include <memory>
#include <string>

#include "game/flow/CoinManager.h"
#include "game/flow/FileManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "game/flow/TapticManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/Storage.h"

namespace flowtest {

// The build function adds nothing, so a spawned level can be told apart by its name alone.
inline engine::Template CountingLevel(std::string name) {
  return engine::Template{std::move(name), [](engine::GameObject&) {}};
}

struct SpineOptions {
  int normalLevels = 3;
  int bonusLevels = 1;
  bool hasBonusLevel = false;
  int bonusLevelStep = 3;
  int randomIndex = 0;
};

// Builds the spine into a scene; registered as scene "Game" so Replay reloads it.
inline void BuildSpine(engine::Scene& scene, const SpineOptions& o) {
  engine::GameObject* managers = scene.CreateObject("GameManager");
  managers->AddComponent<game::GameManager>();
  auto* panels = managers->AddComponent<game::PanelManager>();
  auto* levels = managers->AddComponent<game::LevelManager>();
  managers->AddComponent<game::CoinManager>();
  managers->AddComponent<game::TapticManager>();
  managers->AddComponent<game::FileManager>();
  for (int i = 0; i < o.normalLevels; ++i) levels->levels.push_back(CountingLevel("Level " + std::to_string(i)));
  for (int i = 0; i < o.bonusLevels; ++i) levels->bonusLevels.push_back(CountingLevel("Bonus " + std::to_string(i)));
  levels->hasBonusLevel = o.hasBonusLevel;
  levels->bonusLevelStep = o.bonusLevelStep;
  levels->randomIndex = o.randomIndex;
  const char* names[] = {"Home", "HUD", "LevelComplete", "GameOver", "Chest"};
  engine::GameObject* objects[5];
  // The index ties the name to the panel assigned below, so both orders must change together;
  // index 0 is the home panel, the one left active.
  for (int i = 0; i < 5; ++i) {
    objects[i] = scene.CreateObject(names[i]);
    if (i > 0) objects[i]->SetActive(false);
  }
  panels->homePanel = objects[0];
  panels->hudPanel = objects[1];
  panels->levelCompletePanel = objects[2];
  panels->gameOverPanel = objects[3];
  panels->chestPanel = objects[4];
}

struct SpineFixture {
  engine::Engine engine{1};
  SpineOptions options;

  explicit SpineFixture(SpineOptions o = {}, std::shared_ptr<engine::Storage> storage = nullptr) : options(o) {
    // The storage goes in before the load, since managers read preferences while they are being
    // created. Without one passed in, each fixture gets a fresh store.
    engine.SetService<engine::Storage>(storage ? storage : std::make_shared<engine::Storage>());
    // The builder captures this and reads options at each load, so the fixture must stay at its
    // address, and a change to options takes effect at the next reload.
    engine::SceneManager::Get().Register({"Game", 1, [this](engine::Scene& s) { BuildSpine(s, options); }});
    engine::SceneManager::Get().LoadSceneNow("Game");
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Adding 0.5 rounds to the nearest frame: 0.3 s gives 18 frames even if the product falls just
  // short of 18.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // The instance is dereferenced unchecked, so this needs a loaded scene with a live manager. Keep
  // no reference across a reload.
  game::GameManager& Manager() { return *game::GameManager::Instance(); }
  game::LevelManager& Levels() { return *Manager().levelManager; }
  engine::PrefsStore& Prefs() { return engine::Prefs(); }
  engine::Scene& Scene() { return *engine.ActiveScene(); }
  // It searches the root objects by name and answers false for a missing one too, so a misspelt
  // name looks like a hidden panel.
  bool Shown(const char* name) {
    for (engine::GameObject* o : Scene().Roots())
      if (o->Name() == name) return o->ActiveSelf();
    return false;
  }
  std::string CurrentLevelName() {
    engine::GameObject* level = Levels().currentLevel.Get();
    return level ? level->Name() : "";
  }
};

}  // namespace flowtest
