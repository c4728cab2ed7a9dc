/*
 * Turns the fixed-step clock into a pose relative to the rest pose noted in Created, and writes it
 * through Place. EachStep does this while the motion is awake; Rest and Wake switch it off and on
 * together with the rigidbody's resting flag. Enabled and Disabled keep the object in the scene's
 * ObstacleRest list, which calls Rest and Wake and uses RestRadius to judge distance.
 */
#include "game/course/ObstacleMotion.h"

#include <algorithm>
#include <cmath>

#include "game/course/ObstacleRest.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace game {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// How far a collider reaches from a world point: its centre's distance plus its half-size, both
// in world units.
float ColliderReach(const engine::Collider& c, engine::Vec3 from) {
  // A mirrored object has a negative scale, which would shrink the reach instead of extending it.
  const engine::Vec3 scale = glm::abs(c.GetTransform().LossyScale());
  const float widest = std::max({scale.x, scale.y, scale.z});
  float half = 0.0f;
  // Half the box's diagonal covers its corners at any rotation: a scaled size of 3, 4, 12 has a
  // diagonal of 13 and gives 6.5.
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) half = 0.5f * glm::length(box->Size() * scale);
  else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c)) half = sphere->Radius() * widest;
  else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c))
    half = std::max(capsule->Height() * 0.5f, capsule->Radius()) * widest;
  return glm::length(c.WorldCenter() - from) + half;
}

}  // namespace

void ObstacleMotion::Created() {
  restPosition_ = GetTransform().LocalPosition();
  restRotation_ = GetTransform().LocalRotation();
}

engine::Quat ObstacleMotion::RotationAt(double time) const {
  const engine::Vec3 a = engine::SafeNormalize(axis);
  double degrees = 0.0;
  if (kind == Kind::Spin) degrees = amount * time + 360.0 * phase;
  else if (kind == Kind::Swing && period > 0.0f) degrees = amount * std::sin(kTwoPi * (time / period + phase));
  // The angle is wrapped while still a double, so a long run loses no precision in the float. A
  // spin of 90 degrees per second with phase 0.25 gives 990 at 10 seconds, which wraps to 270.
  return glm::angleAxis(glm::radians(static_cast<float>(std::fmod(degrees, 360.0))), a);
}

engine::Vec3 ObstacleMotion::OffsetAt(double time) const {
  if (kind != Kind::Slide || period <= 0.0f) return engine::Vec3(0.0f);
  return engine::SafeNormalize(axis) * (amount * static_cast<float>(std::sin(kTwoPi * (time / period + phase))));
}

void ObstacleMotion::Enabled() { GetScene().Extension<ObstacleRest>().Add(*this); }

void ObstacleMotion::Disabled() {
  if (resting_) {  // enabled again, it moves from its first step
    resting_ = false;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetResting(false);
  }
  if (auto* rest = GetScene().FindExtension<ObstacleRest>()) rest->Remove(*this);
}

void ObstacleMotion::EachStep() {
  if (!resting_) Place(engine::Engine::Get().GetTime().Now());
}

void ObstacleMotion::Place(double time) {
  // Multiplying from the left turns the object about the parent's axis, after its own rest
  // rotation.
  GetTransform().SetLocalPositionAndRotation(restPosition_ + OffsetAt(time), RotationAt(time) * restRotation_);
}

void ObstacleMotion::Rest() {
  if (resting_) return;
  resting_ = true;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetResting(true);
}

void ObstacleMotion::Wake() {
  if (!resting_) return;
  resting_ = false;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetResting(false);
  // EachStep skipped this object while it rested, so without this call it would keep its old pose
  // until its next step.
  Place(engine::Engine::Get().GetTime().Now());
}

float ObstacleMotion::RestRadius() {
  // Negative means not measured yet. The result is kept, so colliders or scale changed later do
  // not alter it.
  if (restRadius_ < 0.0f) {
    restRadius_ = Reach();
    if (kind == Kind::Slide) {
      const engine::Transform* parent = GetTransform().Parent();
      const engine::Vec3 scale = parent ? glm::abs(parent->LossyScale()) : engine::Vec3(1.0f);
      restRadius_ += std::abs(amount) * std::max({scale.x, scale.y, scale.z});
    }
  }
  return restRadius_;
}

float ObstacleMotion::Reach() const {
  // A spin or a swing turns everything about the object's origin, which keeps every distance
  // from it; a slide carries it up to `amount` away.
  const engine::Vec3 origin = GetTransform().Position();
  float reach = 0.0f;
  GetGameObject().VisitSubtree([&](const engine::GameObject& o) {
    for (const engine::Collider* c : o.GetComponents<engine::Collider>()) reach = std::max(reach, ColliderReach(*c, origin));
  });
  // The slide is scaled by the parent because the offset is in the parent's space: an amount of 2
  // under a parent scaled by 3 adds 6.
  if (kind == Kind::Slide) {
    const engine::Transform* parent = GetTransform().Parent();
    const engine::Vec3 scale = parent ? glm::abs(parent->LossyScale()) : engine::Vec3(1.0f);
    reach += std::abs(amount) * std::max({scale.x, scale.y, scale.z});
  }
  return reach;
}

}  // namespace game
