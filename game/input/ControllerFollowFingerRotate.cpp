/*
 * Swings an object around a pivot by an angle taken from the sideways position of a dragged
 * virtual point. A mode button or a sense button goes through Place, which puts the object back at
 * its starting offset with the point at zero. After that each held frame runs Movement and then
 * RotatingAround, which reads the mode and sense last chosen. The turn is set outright from the
 * point and not added up, so the same point gives the same angle as long as the pivot stays put.
 */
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
  nameType_ = mode;
  engine::Transform& self = GetTransform();
  self.SetPosition(Vec3(0.0f));
  indicator_ = Vec3(0.0f);
  center->GetTransform().SetLocalRotation(engine::kIdentityRotation);
  // The position is read again because clearing the pivot's turn can shift an object already
  // parented to it.
  self.SetPosition(self.Position() + direction * radius);
}

// Each offset is at right angles to the axis RotatingAround uses for that mode: up for a turn
// about z, x for a turn about y, z for a turn about x. An offset along the axis would not swing at
// all.
void ControllerFollowFingerRotate::RotateZ() { Place("RotateZ", Vec3(0.0f, 1.0f, 0.0f)); }
void ControllerFollowFingerRotate::RotateX() { Place("RotateX", Vec3(1.0f, 0.0f, 0.0f)); }
void ControllerFollowFingerRotate::RotateY() { Place("RotateY", Vec3(0.0f, 0.0f, 1.0f)); }

void ControllerFollowFingerRotate::CCW() {
  if (!Ready()) return;
  charDirect_ = 1;
  ccw_ = "CCW";
  ResetTransform();
}

void ControllerFollowFingerRotate::CW() {
  if (!Ready()) return;
  charDirect_ = -1;
  ccw_ = "CW";
  ResetTransform();
}

void ControllerFollowFingerRotate::ResetTransform() {
  if (nameType_ == "RotateZ")
    RotateZ();
  else if (nameType_ == "RotateX")
    RotateX();
  else if (nameType_ == "RotateY")
    RotateY();
}

void ControllerFollowFingerRotate::FirstFrame() {
  moveRange = moveStepUnit * 0.5f;
  drag_.SetScreenWidth(static_cast<float>(engine::Input::Get().ScreenWidth()));
  if (!Ready()) return;
  RotateZ();
  // Places the object a second time through ResetTransform, which needs the mode already chosen.
  // Parenting comes last, once the object stands at its offset.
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
  drag_.Begin(engine::Input::Get().SteeringPointer().position, Vec2(indicator_.x, indicator_.z), moveStepUnit);
}

void ControllerFollowFingerRotate::Movement() {
  const Vec2 xz = drag_.Follow(engine::Input::Get().SteeringPointer().position, moveStepUnit);
  indicator_.x = xz.x;
  indicator_.z = xz.y;
  RotatingAround(indicator_);
}

void ControllerFollowFingerRotate::RotatingAround(Vec3 value) {
  if (!Ready()) return;
  const Vec3 pivot = center->GetTransform().Position();
  const float theta = std::atan2(pivot.y, pivot.x) * 57.29578f;
  if (nameType_.empty()) return;
  const float sense = static_cast<float>(charDirect_);
  float angle;
  Vec3 axis;
  if (nameType_ == "RotateZ") {
    // With the pivot at the world origin theta is 0, so one unit of x at gain 0.5 turns 45
    // degrees, or -45 in the clockwise sense.
    angle = value.x * (theta + 90.0f) * speedRotate * sense;
    axis = Vec3(0.0f, 0.0f, 1.0f);
  } else if (nameType_ == "RotateX") {
    angle = value.x * (theta - 90.0f) * speedRotate * sense;
    axis = Vec3(0.0f, 1.0f, 0.0f);
  } else if (nameType_ == "RotateY") {
    angle = value.x * (theta - 90.0f) * speedRotate * sense;
    axis = Vec3(1.0f, 0.0f, 0.0f);
  } else {
    return;
  }
  center->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle), axis));
}

}  // namespace game
