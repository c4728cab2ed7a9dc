/*
 * Turns a pivot about the vertical axis towards an angle set by a virtual indicator, at a limited
 * rate. A press anchors the drag at the indicator's present place, and each held frame moves the
 * indicator and takes one step of the turn. SetIndicatorX enters at the same last step without a
 * drag. No step is taken between calls, so a turn still under way stops when they do.
 */
#include "game/input/FollowFingerRotate.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace game {
namespace {

// The finger (or the mouse). The keyboard's stand-in pointer is not read here: keys steer
// relative to the road, not as a drag that leaves the runner turned (KeyboardSteering).
engine::PointerState Pointer() { return engine::Input::Get().Primary(); }

}  // namespace

void FollowFingerRotate::FirstFrame() {
  moveRange = moveStepUnit * 0.5f;
  drag_.SetScreenWidth(static_cast<float>(engine::Input::Get().ScreenWidth()));
}

void FollowFingerRotate::EachFrame() {
  const engine::PointerState pointer = Pointer();
  if (pointer.pressed) GetDistanceMove();
  if (pointer.held) Movement();
}

void FollowFingerRotate::GetDistanceMove() {
  drag_.Begin(Pointer().position, engine::Vec2(indicator_.x, indicator_.z), moveStepUnit);
}

void FollowFingerRotate::Movement() {
  const engine::Vec2 xz = drag_.Follow(Pointer().position, moveStepUnit);
  indicator_.x = xz.x;
  indicator_.z = xz.y;
  RotatingAround(indicator_);
}

void FollowFingerRotate::SetIndicatorX(float x) {
  indicator_.x = x;
  // Makes a single limited step, so a large change needs repeated calls to be reached in full.
  RotatingAround(indicator_);
}

float FollowFingerRotate::DegreesPerUnit() const {
  const engine::GameObject* pivot = center.Get();
  if (!pivot) return 0.0f;
  const engine::Vec3 local = pivot->GetTransform().LocalPosition();
  const float theta = std::atan2(local.y, local.x) * 57.29578f;
  // Has to match the factor in RotatingAround. A pivot at its parent's origin has theta 0, giving
  // 0.2 * -90 * -1 = 18 degrees per unit. Without a pivot the result is 0, so a caller must not
  // divide by it unchecked.
  return speedRotate_ * (theta - 90.0f) * static_cast<float>(charDirect_);
}

void FollowFingerRotate::RotatingAround(engine::Vec3 value) {
  engine::GameObject* pivot = center.Get();
  if (!pivot) return;
  engine::Transform& t = pivot->GetTransform();
  const engine::Vec3 local = t.LocalPosition();
  const float theta = std::atan2(local.y, local.x) * 57.29578f;
  const float angle = speedRotate_ * (value.x * (theta - 90.0f)) * static_cast<float>(charDirect_);
  const engine::Quat target = glm::angleAxis(glm::radians(angle), engine::Vec3(0, 1, 0));
  // 250 degrees per second: a 0.02 s frame allows 5 degrees.
  const float maxStep = 250.0f * static_cast<float>(engine::Engine::Get().GetTime().DeltaTime());
  // Turn towards the target along the shorter arc, at most maxStep degrees.
  engine::Quat from = t.LocalRotation();
  engine::Quat to = target;
  // A quaternion and its negative are the same rotation; matching signs makes the slerp take the
  // shorter way.
  if (glm::dot(from, to) < 0.0f) to = -to;
  // Rounding can push the dot product just above 1, where acos has no result, hence the min.
  const float between = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from, to)))));
  if (between <= maxStep || between <= 1e-4f) {
    t.SetLocalRotation(target);
  } else {
    // With 90 degrees to go and a 5 degree step, this moves 1/18 of the arc.
    t.SetLocalRotation(glm::normalize(glm::slerp(from, to, maxStep / between)));
  }
}

}  // namespace game
