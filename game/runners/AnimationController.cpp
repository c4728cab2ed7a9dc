/*
 * Passes state numbers and blend values to the animator, and does nothing while no animator is
 * set.
 */
#include "game/runners/AnimationController.h"

#include "game/body/Health.h"
#include "platform/anim/Animator.h"

namespace game {

void AnimationController::FirstFrame() { health = GetComponent<Health>(); }

void AnimationController::ChangeAnimationState(int state) {
  if (engine::Animator* a = animator.Get()) a->SetInteger("State", state);
}

void AnimationController::ChangeRunState(float state) {
  if (engine::Animator* a = animator.Get()) a->SetFloat("Run", state);
}

void AnimationController::HurtAnimation() { StartSequence(_hurtAnimation()); }

// The end is always state 1, whichever state the runner held before the hurt.
engine::Sequence AnimationController::_hurtAnimation() {
  ChangeAnimationState(4);
  co_await engine::WaitSeconds(0.3);
  ChangeAnimationState(1);
}

}  // namespace game
