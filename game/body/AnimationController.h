#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class Health;

// The game's only way to the runner's animation state machine: the integer "State" picks the
// action (1 running, 2 airborne, 3 finished, 4 hurt), the float "Run" blends the running
// animation with the body's condition.
//
// Each frame it also tells the animator what the body is doing that no caller sets: "Pace", the
// ground speed against the runner's usual speed (the run cycle's tempo); "Moving", 1 while the
// runner covers ground (a runner stopped at the end of a race stands still rather than freeze
// mid-stride); and "GameOver", 1 once the player's own run is lost, so its body falls.
class AnimationController : public engine::Component {
 public:
  // The ground speed at which the run cycle plays at its own tempo: a runner's usual speed.
  static constexpr float kUsualSpeed = 13.0f;

  engine::Ref<engine::Animator> animator;

  void ChangeAnimationState(int state);
  void ChangeRunState(float state);
  // Hurt for 0.3 s, then running again; each call runs its own sequence.
  void HurtAnimation();
  engine::Sequence HurtAnimationSequence();

  void FirstFrame() override;
  void EachFrame() override;

 private:
  engine::Ref<Health> health_;
  engine::Ref<engine::Rigidbody> body_;
  bool moving_ = false;
};

}  // namespace game
