/*
 * Stores each pose as local values and derives the world matrix and world rotation from them on
 * demand. Setters write the local values, converting world input through the parent first, then
 * drop the cached world pose of the whole subtree. The next read climbs to the nearest ancestor
 * with a valid cache and recomputes downwards from there.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/math/Rotation.h"

namespace engine {

Transform* Transform::Parent() const {
  GameObject* p = owner_.Parent();
  return p ? &p->GetTransform() : nullptr;
}

// Descendants are counted even when countAsChange is false, so a simulated parent still reports
// its children as moved. The cache is dropped before the watcher is told, so the watcher reads
// this transform's new pose; descendants still hold their old one at that moment.
void Transform::MarkWorldChanged(bool countAsChange) {
  worldValid_ = false;
  if (countAsChange) {
    ++changeCount_;
    if (watcher_) watcher_->TransformChanged();
  }
  for (GameObject* child : owner_.Children()) child->GetTransform().MarkWorldChanged(true);
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkWorldChanged(true);
}

void Transform::SetLocalRotation(Quat r) {
  localRotation_ = r;
  MarkWorldChanged(true);
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkWorldChanged(true);
}

void Transform::SetLocalPositionAndRotation(Vec3 p, Quat r) {
  localPosition_ = p;
  localRotation_ = r;
  MarkWorldChanged(true);
}

void Transform::UpdateWorld() const {
  // Applied right to left: scale, then rotation, then translation, so an object's own scale never
  // stretches its offset.
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  if (const Transform* p = Parent()) {
    world_ = p->LocalToWorld() * local;
    // Kept apart from the matrix, whose axes also carry scale.
    worldRotation_ = glm::normalize(p->Rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldValid_ = true;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale_;
  // A local scale of 2 under a parent scaled 3 gives 6.
  for (const Transform* p = Parent(); p; p = p->Parent()) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(Vec3 p) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat r) {
  const Transform* parent = Parent();
  // World is parent times local, so a parent turned 90 degrees and a target of 120 about the same
  // axis leave 30.
  SetLocalRotation(parent ? glm::normalize(glm::inverse(parent->Rotation()) * r) : r);
}

void Transform::SetWorldPose(Vec3 p, Quat r, bool countAsChange) {
  if (const Transform* parent = Parent()) {
    localPosition_ = parent->InverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * r);
  } else {
    localPosition_ = p;
    localRotation_ = r;
  }
  MarkWorldChanged(countAsChange);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat r) { SetWorldPose(p, r, true); }

void Transform::SetPoseFromSimulation(Vec3 p, Quat r) { SetWorldPose(p, r, false); }

Vec3 Transform::EulerAngles() const { return engine::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(EulerRotation(degrees)); }
Vec3 Transform::LocalEulerAngles() const { return engine::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerRotation(degrees)); }

void Transform::Rotate(Vec3 eulerDegrees) {
  // Multiplying on the right turns about the object's own axes; normalising stops rounding error
  // building up over repeated calls.
  SetLocalRotation(glm::normalize(localRotation_ * EulerRotation(eulerDegrees)));
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
  SetRotation(FacingRotation(worldPoint - Position(), up, Rotation()));
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocal() * Vec4(world, 1.0f)); }

}  // namespace engine
