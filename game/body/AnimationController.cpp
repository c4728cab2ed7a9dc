#include "game/body/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "game/body/Health.h"
#include "game/flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
// Below the first the runner has stopped, above the second it runs again: a gap, so a runner
// slowing through one speed does not flicker between standing and running.
constexpr float kStopSpeed = 0.5f;
constexpr float kGoSpeed = 1.0f;
}  // namespace

void AnimationController::FirstFrame() {
  health_ = GetComponent<Health>();
  body_ = GetComponent<engine::Rigidbody>();
}

void AnimationController::EachFrame() {
  engine::Animator* a = animator.Get();
  if (!a) return;
  // Without a body of its own, a runner is taken to run at its usual speed.
  float speed = kUsualSpeed;
  if (engine::Rigidbody* b = body_.Get()) {
    const engine::Vec3 v = b->Velocity();
    speed = std::sqrt(v.x * v.x + v.z * v.z);
  }
  if (moving_ ? speed < kStopSpeed : speed > kGoSpeed) moving_ = !moving_;
  a->SetFloat("Pace", std::clamp(speed / kUsualSpeed, 0.25f, 2.0f));
  a->SetInteger("Moving", moving_ ? 1 : 0);
  const Health* h = health_.Get();
  const GameManager* gm = GameManager::Instance();
  a->SetInteger("GameOver", h && h->isPlayer && gm && gm->CheckState(GameState::GameOver) ? 1 : 0);
}

void AnimationController::ChangeAnimationState(int state) {
  if (engine::Animator* a = animator.Get()) a->SetInteger("State", state);
}

void AnimationController::ChangeRunState(float state) {
  if (engine::Animator* a = animator.Get()) a->SetFloat("Run", state);
}

void AnimationController::HurtAnimation() { StartSequence(HurtAnimationSequence()); }

engine::Sequence AnimationController::HurtAnimationSequence() {
  ChangeAnimationState(4);
  co_await engine::WaitSeconds(0.3);
  ChangeAnimationState(1);
}

}  // namespace game
