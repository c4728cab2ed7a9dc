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
  const float width = static_cast<float>(engine::Input::Get().ScreenWidth());
  deltaSpeed_ = engine::Vec2(width, width);
}

void FollowFingerRotate::EachFrame() {
  const engine::PointerState pointer = Pointer();
  if (pointer.pressed) GetDistanceMove();
  if (pointer.held) Movement();
}

void FollowFingerRotate::GetDistanceMove() {
  const engine::Vec2 p = Pointer().position;
  const float w = deltaSpeed_.x;
  posStart_ = engine::Vec3(p, 0.0f);
  worldStartPos_.x = moveStepUnit.x * p.x / w;
  worldDistance_.x = worldStartPos_.x - indicator_.x;
  worldStartPos_.y = moveStepUnit.y * p.y / w;
  worldDistance_.y = worldStartPos_.y - indicator_.z;
}

void FollowFingerRotate::Movement() {
  const float w = deltaSpeed_.x;
  posDistance_ = engine::Vec3(Pointer().position, 0.0f) - posStart_;
  indicator_.x = moveStepUnit.x * posDistance_.x / w + worldStartPos_.x - worldDistance_.x;
  indicator_.z = moveStepUnit.y * posDistance_.y / w + worldStartPos_.y - worldDistance_.y;
  RotatingAround(indicator_);
}

void FollowFingerRotate::SetIndicatorX(float x) {
  indicator_.x = x;
  RotatingAround(indicator_);
}

float FollowFingerRotate::DegreesPerUnit() const {
  const engine::GameObject* pivot = center.Get();
  if (!pivot) return 0.0f;
  const engine::Vec3 local = pivot->GetTransform().LocalPosition();
  const float theta = std::atan2(local.y, local.x) * 57.29578f;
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
  const float maxStep = 250.0f * static_cast<float>(engine::Engine::Get().GetTime().DeltaTime());
  // Turn towards the target along the shorter arc, at most maxStep degrees.
  engine::Quat from = t.LocalRotation();
  engine::Quat to = target;
  if (glm::dot(from, to) < 0.0f) to = -to;
  const float between = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from, to)))));
  if (between <= maxStep || between <= 1e-4f) {
    t.SetLocalRotation(target);
  } else {
    t.SetLocalRotation(glm::normalize(glm::slerp(from, to, maxStep / between)));
  }
}

}  // namespace game
