/*
 * Steers an object by a marker that a finger drags about under a shared holder. CreateHolder
 * builds that rig. Each frame a press anchors the drag, and while the finger is held Movement
 * places and bounds the marker, then MovementFollow moves the object part of the way towards it.
 * Both work in the holder's local space, and the object stops where it is when the finger lifts.
 */
#include "game/input/ControllerFollowFinger.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/PrimitiveObject.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
  const float length = glm::length(v);
  return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

}  // namespace

bool ControllerFollowFinger::CreateHolder(bool holding, const std::string& /*label*/) {
  // Once a holder is known, further calls change nothing, the indicator included.
  if (parentChild_) return holding;
  GameObject& self = GetGameObject();
  GameObject* holder = GetScene().Find("HolderPlayer");
  // Parenting the object to itself or to something below it would close a loop in the hierarchy.
  if (holder == &self || (holder && holder->IsDescendantOf(&self))) {
    engine::LogWarning("'{}' cannot hold itself; no holder made", self.Name());
    return holding;
  }
  if (!holder) holder = GetScene().CreateObject("HolderPlayer");
  parentChild_ = holder;
  if (holder != self.Parent()) {
    // The holder takes the object's place under the old parent first. In the other order
    // self.Parent() would already be the holder.
    holder->SetParent(self.Parent());
    self.SetParent(holder);
  }
  GetTransform().SetEulerAngles(Vec3(0.0f));
  holder->GetTransform().SetEulerAngles(Vec3(0.0f));
  CreateIndicator();
  return holding;
}

void ControllerFollowFinger::CreateIndicator() {
  roteteAngleY = 0.0f;
  GameObject* holder = parentChild_.Get();
  if (!holder) return;
  holder->GetTransform().SetEulerAngles(Vec3(0.0f));
  GameObject* indicator = GetScene().Find("Indicator");
  if (!indicator) indicator = engine::CreatePrimitive(GetScene(), engine::PrimitiveType::Sphere, "Indicator", holder);
  indicator->SetName("Indicator");
  indicator->SetParent(holder);
  auto* renderer = indicator->GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = indicator->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere);
  indicator->GetTransform().SetLocalScale(Vec3(0.4f));
  // Starts the marker two units ahead of the object, at the object's own height.
  indicator->GetTransform().SetLocalPosition(GetTransform().LocalPosition() + Vec3(0.0f, 0.0f, 2.0f));
  // A material of its own, so colouring it red leaves every other sphere alone.
  auto red = std::make_shared<engine::Material>(*renderer->GetSharedMaterial());
  red->SetColor(engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  renderer->SetSharedMaterial(red);
  // The indicator is made without a collider, so there is none to take off.
  indicatorChild = indicator;
}

void ControllerFollowFinger::FirstFrame() {
  if (GameObject* holder = GetScene().Find("HolderPlayer")) parentChild_ = holder;
  posCenter_ = Vec3(0.0f);
  // Replaces whatever range was set before: a step of 10 by 10 gives limits of -5 to 5 on both
  // axes.
  moveRange = moveStepUnit * 0.5f;
  drag_.SetScreenWidth(static_cast<float>(engine::Input::Get().ScreenWidth()));
}

bool ControllerFollowFinger::Ready() {
  const char* missing = !parentChild_ ? "holder named \"HolderPlayer\""
                        : !indicatorChild ? "indicator"
                        : !player ? "runner to mark out"
                                  : nullptr;
  if (!missing) return true;
  if (!warned_) engine::LogWarning("ControllerFollowFinger on '{}' has no {}; it does nothing", GetGameObject().Name(), missing);
  warned_ = true;
  return false;
}

void ControllerFollowFinger::EachFrame() {
  if (!Ready()) return;
  engine::Transform& self = GetTransform();
  const Vec3 p = self.LocalPosition();
  // Tests the position left by earlier frames, before this frame's movement. The flag is only ever
  // raised here, so coming back inside does not clear it.
  if (!player->isOut && (p.x >= 2.5f || p.x <= -2.5f)) player->isOut = true;
  if (!followRotate && self.EulerAngles() != Vec3(0.0f)) self.SetEulerAngles(Vec3(0.0f));

  if (rangeType == RangeType::RECTANGLE &&
      (movementType == ControllerDirection::Horizontal || movementType == ControllerDirection::Vertical)) {
    showStop_ = true;
  } else {
    showStop_ = false;
    // Cleared every frame in the other modes, so switching unStop on there does not last.
    unStop = false;
  }

  const engine::PointerState pointer = engine::Input::Get().SteeringPointer();
  // The anchor has to be set before Movement follows it; on the frame of a press both can run.
  if (pointer.pressed) GetDistanceMove();
  if (pointer.held) Movement();

  // At the edge of the range the drag is anchored afresh a moment later, so dragging back moves
  // the indicator back at once instead of first undoing the travel beyond the edge.
  if (isReset_) {
    resetTimer_ += engine::Engine::Get().GetTime().DeltaTime();
    if (resetTimer_ >= 0.2f) {
      resetTimer_ = 0.0f;
      isReset_ = false;
      GetDistanceMove();
    }
  }
  if (GameObject* holder = parentChild_.Get()) holder->GetTransform().SetEulerAngles(Vec3(0.0f, roteteAngleY, 0.0f));
}

void ControllerFollowFinger::GetDistanceMove() {
  GameObject* indicator = indicatorChild.Get();
  if (!indicator) return;
  const Vec3 i = indicator->GetTransform().LocalPosition();
  // Anchors at the marker's present place, so a new drag carries on from there instead of jumping.
  drag_.Begin(engine::Input::Get().SteeringPointer().position, Vec2(i.x, i.z), moveStepUnit);
}

void ControllerFollowFinger::Movement() {
  GameObject* indicator = indicatorChild.Get();
  if (!indicator) return;
  const Vec2 xz = drag_.Follow(engine::Input::Get().SteeringPointer().position, moveStepUnit);
  float x = xz.x;
  float z = xz.y;
  float y = indicator->GetTransform().LocalPosition().y;

  if (rangeType == RangeType::RECTANGLE) {
    x = std::clamp(x, -moveRange.x, moveRange.x);
    z = std::clamp(z, -moveRange.y, moveRange.y);
    // Touching the edge is enough to ask for a new anchor. While the finger keeps pushing outwards
    // the request is renewed, so the anchor is refreshed about every 0.2 seconds.
    if (std::abs(x) >= moveRange.x || std::abs(z) >= moveRange.y) isReset_ = true;
  } else {
    const Vec3 offset = Vec3(x, y, z) - posCenter_;
    const float length = glm::length(offset);
    if (length > moveRange.x) {
      // Pulls the marker back along its own direction onto the sphere. With radius 5, an offset of
      // (6, 0, 8) has length 10 and is halved to (3, 0, 4).
      const Vec3 bounded = posCenter_ + offset * (moveRange.x / length);
      x = bounded.x;
      y = bounded.y;
      z = bounded.z;
      isReset_ = true;
    }
  }
  indicator->GetTransform().SetLocalPosition(Vec3(x, y, z));
  MovementFollow();
}

void ControllerFollowFinger::MovementFollow() {
  GameObject* indicator = indicatorChild.Get();
  if (!indicator) return;
  engine::Transform& self = GetTransform();
  const Vec3 i = indicator->GetTransform().LocalPosition();
  const Vec3 p = self.LocalPosition();

  if (followRotate) {
    // In steady drive the object can run past the marker, so the heading comes from the marker's
    // offset in the holder and not from the gap between the two. A gap of 0.1 or less keeps the
    // old heading, as so short a vector gives no steady direction.
    const Vec3 d = unStop ? ClampMagnitude(i, moveStepUnit.x) : i - p;
    if (glm::length(d) > 0.1f)
      self.SetLocalRotation(glm::slerp(self.LocalRotation(), engine::FacingRotation(d), Clamp01(rotateSpeed)));
  }

  Vec3 target;
  switch (movementType) {
    // In steady drive the target is measured from the object itself and recedes as it moves. With
    // the marker at x = 4 it stays 2 units ahead, which at moveSpeed 10 means about 20 units per
    // second.
    case ControllerDirection::Horizontal:
      target = unStop ? Vec3(p.x + 0.5f * i.x, p.y, p.z) : Vec3(i.x, p.y, p.z);
      break;
    case ControllerDirection::Vertical:
      target = unStop ? Vec3(p.x, p.y, p.z + 0.5f * i.z) : Vec3(p.x, p.y, i.z);
      break;
    case ControllerDirection::Both:
    case ControllerDirection::Line:
    default:
      target = Vec3(i.x, p.y, i.z);
      break;
  }
  // A 0.02 s frame at moveSpeed 10 covers 0.2 of the gap. The clamp keeps a long frame from
  // overshooting the target.
  const float t = Clamp01(moveSpeed * engine::Engine::Get().GetTime().DeltaTime());
  self.SetLocalPosition(p + (target - p) * t);
}

float ControllerFollowFinger::PointInsideSphere(Vec3 point, Vec3 center, float /*radius*/) {
  return glm::length(point - center);
}

}  // namespace game
