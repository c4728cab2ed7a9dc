#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class Health;

// The game's only way to the runner's animation state machine: the integer "State" picks the
// action (1 running, 2 airborne, 3 finished, 4 hurt), the float "Run" blends the running
// animation with the body's condition.
class AnimationController : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;

  void ChangeAnimationState(int state);
  void ChangeRunState(float state);
  // Hurt for 0.3 s, then running again; each call runs its own sequence.
  void HurtAnimation();
  engine::Sequence _hurtAnimation();

  void FirstFrame() override;

 private:
  engine::Ref<Health> health;
};

}  // namespace game
