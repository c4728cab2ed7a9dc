/*
 * Switches an object on after a delay, unless it is gone by then.
 */
#include "game/screens/StagedReveal.h"

namespace game {

engine::Sequence WaitAndEnable(float _time, engine::Ref<engine::GameObject> _gameObject) {
  co_await engine::WaitSeconds(_time);
  if (engine::GameObject* o = _gameObject.Get()) o->SetActive(true);
}

}  // namespace game
