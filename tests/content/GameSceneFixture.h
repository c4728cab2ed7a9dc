#pragma once
// The real loading and game scenes on an in-memory store, driven frame by frame with input
// injected the way a finger gives it.
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "game/flow/CoinManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace contenttest {

struct GameSceneFixture {
  engine::Engine engine{1};

  explicit GameSceneFixture(const char* firstScene = content::kGameScene,
                            std::shared_ptr<engine::Storage> storage = nullptr) {
    engine.SetService<engine::Storage>(storage ? storage : std::make_shared<engine::Storage>());
    engine::Input::Get().SetScreenSize(540, 960);
    content::RegisterScenes(engine::SceneManager::Get());
    engine::SceneManager::Get().LoadSceneNow(firstScene);
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  engine::Scene& Scene() { return *engine.ActiveScene(); }
  game::GameManager* Manager() { return game::GameManager::Instance(); }
  engine::GameObject* Panel(game::Panels p) { return Manager()->panelManager->FindPanel(p); }
  bool Shown(game::Panels p) { return Panel(p) && Panel(p)->ActiveInHierarchy(); }

  // The object of that name anywhere under a root, active or not.
  engine::GameObject* FindAnywhere(const std::string& name) {
    for (engine::GameObject* o : Scene().PreOrder())
      if (o->Name() == name && !o->IsMarkedForDestroy()) return o;
    return nullptr;
  }
  std::string TextOf(const std::string& name) {
    engine::GameObject* o = FindAnywhere(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  engine::Vec2 CentreOf(const std::string& name) {
    engine::GameObject* o = FindAnywhere(name);
    return engine::Ui::Get().ScreenRect(*o->GetComponent<engine::RectTransform>()).Center();
  }
  // A tap: press, then release on the next frame, at the same point.
  void Tap(engine::Vec2 at) {
    engine::Input::Get().InjectPointerDown(at);
    Frames();
    engine::Input::Get().InjectPointerUp(at);
    Frames();
  }
  // From the home screen to a race under way, as a player gets there: waits for the play button
  // (it shows 0.8 s after the screen), taps it and waits out the countdown.
  void StartRace() {
    Seconds(0.9);
    Tap(CentreOf("Play Button"));
    Seconds(4.2);
  }
};

}  // namespace contenttest
