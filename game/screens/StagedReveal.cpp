/*
 * Waits out a delay, then activates the target if it still exists.
 */
#include "game/screens/StagedReveal.h"

namespace game {

engine::Sequence WaitAndEnable(float delay, engine::Ref<engine::GameObject> target) {
  co_await engine::WaitSeconds(delay);
  if (engine::GameObject* o = target.Get()) o->SetActive(true);
}

}  // namespace game
