#pragma once
// The rope a runner hangs on in the air: a copy of the rope template at the ball, its attached
// end following the runner, tinted with the runner's colour.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace game {

class Health;

engine::GameObject* SpawnRunnerRope(engine::GameObject& runner, const engine::Template& rope,
                                    const engine::Ref<engine::GameObject>& ball, Health* health);

}  // namespace game
