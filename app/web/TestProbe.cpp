// What the browser tests read from a page opened with ?test=1: where the player's runner is on
// the screen. Built into the web page only.
#include <emscripten.h>

#include <string>

#include "game/flow/GameManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace {

// The runner's screen position in canvas pixels (y from the bottom), false when there is no
// runner or no camera in the scene.
bool PlayerOnScreen(engine::Vec3& point) {
  if (!engine::Engine::Exists()) return false;
  engine::Scene* scene = engine::Engine::Get().ActiveScene();
  engine::GameObject* player = scene ? scene->Find("Player") : nullptr;
  engine::Camera* camera = engine::Camera::Main();
  if (!player || !camera) return false;
  point = camera->WorldToScreenPoint(player->GetTransform().Position(), engine::Input::Get().ScreenSize());
  return true;
}

}  // namespace

extern "C" {

// NaN when there is nothing to report.
EMSCRIPTEN_KEEPALIVE double limbrush_test_player_screen_x() {
  engine::Vec3 point;
  return PlayerOnScreen(point) ? point.x : __builtin_nan("");
}

EMSCRIPTEN_KEEPALIVE double limbrush_test_player_screen_y() {
  engine::Vec3 point;
  return PlayerOnScreen(point) ? point.y : __builtin_nan("");
}

// Where the runner is in the world and which way is its right: 0-2 the position, 3-5 the right
// vector. The camera follows behind the runner, so a turn shows on the screen only for a moment;
// the runner's way against its earlier heading is what a test can hold it to.
EMSCRIPTEN_KEEPALIVE double limbrush_test_player_world(int what) {
  engine::Scene* scene = engine::Engine::Exists() ? engine::Engine::Get().ActiveScene() : nullptr;
  engine::GameObject* player = scene ? scene->Find("Player") : nullptr;
  if (!player || what < 0 || what > 5) return __builtin_nan("");
  const engine::Vec3 v = what < 3 ? player->GetTransform().Position() : player->GetTransform().Right();
  return v[what % 3];
}

// The game's state (GameState's value), -1 outside the game scene.
EMSCRIPTEN_KEEPALIVE int limbrush_test_game_state() {
  if (!engine::Engine::Exists()) return -1;
  game::GameManager* gm = game::GameManager::Instance();
  return gm ? static_cast<int>(gm->gameState) : -1;
}

// The text shown by the active object of that name ("Level Text"), "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* limbrush_test_text(const char* name) {
  static std::string shown;
  shown.clear();
  engine::Scene* scene = engine::Engine::Exists() ? engine::Engine::Get().ActiveScene() : nullptr;
  if (engine::GameObject* o = scene ? scene->Find(name) : nullptr)
    if (engine::Text* text = o->GetComponent<engine::Text>()) shown = text->text;
  return shown.c_str();
}

}  // extern "C"
