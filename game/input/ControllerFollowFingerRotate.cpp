#include "game/input/ControllerFollowFingerRotate.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

bool ControllerFollowFingerRotate::Ready() {
  engine::GameObject* pivot = center.Get();
  const char* problem = !pivot ? "has no pivot to turn"
                        : (pivot == &GetGameObject() || pivot->IsDescendantOf(&GetGameObject()))
                            ? "has its own object, or one under it, as its pivot"
                            : nullptr;
  if (!problem) return true;
  if (!warned_) engine::LogWarning("ControllerFollowFingerRotate on '{}' {}; it does nothing", GetGameObject().Name(), problem);
  warned_ = true;
  return false;
}

void ControllerFollowFingerRotate::Place(const char* mode, Vec3 direction) {
  if (!Ready()) return;
  nameType = mode;
  engine::Transform& self = GetTransform();
  self.SetPosition(Vec3(0.0f));
  indicator = Vec3(0.0f);
  center->GetTransform().SetLocalRotation(engine::kIdentityRotation);
  self.SetPosition(self.Position() + direction * radius);
}

void ControllerFollowFingerRotate::RotateZ() { Place("RotateZ", Vec3(0.0f, 1.0f, 0.0f)); }
void ControllerFollowFingerRotate::RotateX() { Place("RotateX", Vec3(1.0f, 0.0f, 0.0f)); }
void ControllerFollowFingerRotate::RotateY() { Place("RotateY", Vec3(0.0f, 0.0f, 1.0f)); }

void ControllerFollowFingerRotate::CCW() {
  if (!Ready()) return;
  charDirect = 1;
  ccw = "CCW";
  ResetTransform();
}

void ControllerFollowFingerRotate::CW() {
  if (!Ready()) return;
  charDirect = -1;
  ccw = "CW";
  ResetTransform();
}

void ControllerFollowFingerRotate::ResetTransform() {
  if (nameType == "RotateZ")
    RotateZ();
  else if (nameType == "RotateX")
    RotateX();
  else if (nameType == "RotateY")
    RotateY();
}

void ControllerFollowFingerRotate::FirstFrame() {
  moveRange = moveStepUnit * 0.5f;
  drag.SetScreenWidth(static_cast<float>(engine::Input::Get().ScreenWidth()));
  if (!Ready()) return;
  RotateZ();
  CCW();
  GetGameObject().SetParent(center.Get(), true);
}

void ControllerFollowFingerRotate::EachFrame() {
  if (!Ready()) return;
  const engine::PointerState pointer = engine::Input::Get().SteeringPointer();
  if (pointer.pressed) GetDistanceMove();
  if (pointer.held) Movement();
}

void ControllerFollowFingerRotate::GetDistanceMove() {
  drag.Begin(engine::Input::Get().SteeringPointer().position, Vec2(indicator.x, indicator.z), moveStepUnit);
}

void ControllerFollowFingerRotate::Movement() {
  const Vec2 xz = drag.Follow(engine::Input::Get().SteeringPointer().position, moveStepUnit);
  indicator.x = xz.x;
  indicator.z = xz.y;
  RotatingAround(indicator);
}

void ControllerFollowFingerRotate::RotatingAround(Vec3 _value) {
  if (!Ready()) return;
  const Vec3 pivot = center->GetTransform().Position();
  const float theta = std::atan2(pivot.y, pivot.x) * 57.29578f;
  if (nameType.empty()) return;
  const float sense = static_cast<float>(charDirect);
  float angle;
  Vec3 axis;
  if (nameType == "RotateZ") {
    angle = _value.x * (theta + 90.0f) * speedRotate * sense;
    axis = Vec3(0.0f, 0.0f, 1.0f);
  } else if (nameType == "RotateX") {
    angle = _value.x * (theta - 90.0f) * speedRotate * sense;
    axis = Vec3(0.0f, 1.0f, 0.0f);
  } else if (nameType == "RotateY") {
    angle = _value.x * (theta - 90.0f) * speedRotate * sense;
    axis = Vec3(1.0f, 0.0f, 0.0f);
  } else {
    return;
  }
  center->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle), axis));
}

}  // namespace game
