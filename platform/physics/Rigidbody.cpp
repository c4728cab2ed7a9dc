/*
 * Keeps a body's settings in the component, and its Bullet body, step poses and world link in a
 * BodyState. Most setters store the value and let Apply() hand the whole state to the world; with
 * no world the value just stays in its field. Velocities take another path: they are read from and
 * written to the Bullet body directly, with no copy here.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/WorldImpl.h"

namespace engine {
namespace {

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<physics_detail::BodyState>(*this)) {}

Rigidbody::~Rigidbody() {
  if (state_->world) state_->world->Unregister(*state_);
}

void Rigidbody::Apply() {
  if (state_->world) state_->world->ApplySettings(*state_);
}

void Rigidbody::SetMass(float mass) {
  // Comparing with NaN is false, so this order picks the floor, where std::max(mass, 1e-3f) would
  // return the NaN. Masses of 0 and -5 both become 0.001; Bullet treats a mass of 0 as a static
  // body.
  mass_ = mass >= 1e-3f ? mass : 1e-3f;  // NaN ends up at the floor too
  Apply();
}

void Rigidbody::SetKinematic(bool kinematic) {
  kinematic_ = kinematic;
  Apply();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  Apply();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Apply();
}

void Rigidbody::SetContinuousCollision(bool continuous) {
  continuous_ = continuous;
  Apply();
}

void Rigidbody::SetResting(bool resting) {
  // Only a real change reaches ApplyRest(), which is separate from the Apply() the other settings
  // use.
  if (resting == resting_) return;
  resting_ = resting;
  if (state_->world) state_->world->ApplyRest(*state_);
}

Vec3 Rigidbody::Velocity() const { return physics_detail::ToVec3(state_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vec3 velocity) {
  // A NaN or infinity would spread into the body's position at the next step, so the old velocity
  // stays.
  if (!IsFinite(velocity)) {
    LogWarning("physics: a velocity that is not a number was given to '{}' and is ignored", GetGameObject().Name());
    return;
  }
  state_->body->setLinearVelocity(physics_detail::ToBt(velocity));
}

Vec3 Rigidbody::AngularVelocity() const { return physics_detail::ToVec3(state_->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (!IsFinite(velocity)) {
    LogWarning("physics: an angular velocity that is not a number was given to '{}' and is ignored", GetGameObject().Name());
    return;
  }
  // Tested after the finite check, so a bad value is logged even for a body with frozen rotation.
  if (freezeRotation_) return;
  state_->body->setAngularVelocity(physics_detail::ToBt(velocity));
}

Pose Rigidbody::PreviousPose() const { return state_->previous; }

Pose Rigidbody::CurrentPose() const { return state_->current; }

Pose Rigidbody::InterpolatedPose(float alpha) const {
  const Transform& t = GetTransform();
  // A differing change count means the transform has changed since the count was recorded, so the
  // stored poses may be stale. The live transform is used, and a teleported body is not drawn
  // sliding across the gap.
  if (!state_->inWorld || t.ChangeCount() != state_->seenChange) return {t.Position(), t.Rotation()};
  // From x = 1 to x = 2, alpha 0.25 gives 1.25. The clamp keeps the result between the two poses,
  // never beyond them.
  return Pose::Blend(state_->previous, state_->current, std::clamp(alpha, 0.0f, 1.0f));
}

void Rigidbody::Enabled() { PhysicsWorld::Of(GetScene()).Impl().Register(*state_); }

void Rigidbody::Disabled() {
  if (state_->world) state_->world->Unregister(*state_);
}

}  // namespace engine
