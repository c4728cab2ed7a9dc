#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A box: full size along the object's local axes, around Center().
class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ColliderKind::Box) {}
  explicit BoxCollider(Vec3 size, Vec3 center = Vec3(0.0f)) : BoxCollider() { size_ = size; SetCenter(center); }

  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

  // Half the size, times the object's scale, each at least half of 1e-3.
  Vec3 WorldHalfExtents() const;

 protected:
  Bounds ComputeWorldBounds() const override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine
