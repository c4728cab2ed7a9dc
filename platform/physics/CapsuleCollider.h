#pragma once
#include "platform/physics/Axis.h"
#include "platform/physics/Collider.h"

namespace engine {

// A capsule around Center() along a local axis. Height is the full length, caps included; a
// height below twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderKind::Capsule) {}
  CapsuleCollider(float radius, float height, Vec3 center = Vec3(0.0f)) : CapsuleCollider() {
    radius_ = radius;
    height_ = height;
    SetCenter(center);
  }

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  Axis Direction() const { return direction_; }
  void SetDirection(Axis direction);

  // After the object's scale and the 1e-3 clamp: the radius, and the full height (never below
  // twice the radius).
  float WorldRadius() const;
  float WorldHeight() const;

 protected:
  Bounds ComputeWorldBounds() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace engine
