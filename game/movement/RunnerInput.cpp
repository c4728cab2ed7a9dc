/*
 * Gives the walker controller its forward input from the runner's Health, and zero while the
 * manager, Health or Play is missing.
 */
#include "game/movement/RunnerInput.h"

#include "game/body/Health.h"
#include "game/flow/GameManager.h"

namespace game {

void RunnerInput::FirstFrame() { health_ = GetComponent<Health>(); }

float RunnerInput::GetVerticalMovementInput() const {
  GameManager* gm = GameManager::Instance();
  const Health* h = health_.Get();
  if (!gm || !h || !gm->CheckState(GameState::Play)) return 0.0f;
  return h->speed;
}

}  // namespace game
