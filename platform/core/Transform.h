#pragma once
#include <cstdint>

#include "platform/math/Math.h"

namespace engine {

class GameObject;

// Told of every counted change of one transform, its own or an ancestor's. Physics watches the
// transforms of its colliders this way, so that before a cast it looks at the ones that moved
// rather than at all of them.
class TransformWatcher {
 public:
  virtual void TransformChanged() = 0;

 protected:
  ~TransformWatcher() = default;
};

// Position, rotation and scale of a scene object relative to its parent. The local values are
// stored exactly as set; scale is never read back from a matrix. Any change bumps a change count
// on this transform and every descendant and tells each one's watcher, which physics uses to
// push moved objects.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& Owner() const { return owner_; }
  Transform* Parent() const;

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);
  void SetLocalPositionAndRotation(Vec3 p, Quat r);

  Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
  Quat Rotation() const {
    LocalToWorld();
    return worldRotation_;
  }
  // The product of the local scales up the tree (exact for unrotated nesting).
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void SetPositionAndRotation(Vec3 p, Quat r);
  // For physics writing poses back: changes the pose without counting it as a change.
  void SetPoseFromSimulation(Vec3 p, Quat r);

  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);

  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(Vec3 eulerDegrees);  // about local axes, like a child rotation
  void LookAt(Vec3 worldPoint, Vec3 up = Vec3(0, 1, 0));

  // Kept until this transform or an ancestor changes: most reads in a frame find it ready, so
  // that case is inline.
  const Mat4& LocalToWorld() const {
    if (!worldValid_) UpdateWorld();
    return world_;
  }
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

  uint64_t ChangeCount() const { return changeCount_; }
  // One watcher at most; nullptr: none.
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
  TransformWatcher* Watcher() const { return watcher_; }

  // Hierarchy changes call this: the world pose of this subtree must be recomputed.
  void MarkWorldChanged(bool countAsChange);

 private:
  void SetWorldPose(Vec3 p, Quat r, bool countAsChange);
  void UpdateWorld() const;

  GameObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool worldValid_ = false;
  uint64_t changeCount_ = 1;
  TransformWatcher* watcher_ = nullptr;
};

}  // namespace engine
