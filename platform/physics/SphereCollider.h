#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A sphere around Center(); the object's largest scale axis scales its radius.
class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ColliderKind::Sphere) {}
  explicit SphereCollider(float radius, Vec3 center = Vec3(0.0f)) : SphereCollider() { radius_ = radius; SetCenter(center); }

  float Radius() const { return radius_; }
  void SetRadius(float radius);

  // The radius times the object's largest scale, at least 1e-3.
  float WorldRadius() const;

 protected:
  Bounds ComputeWorldBounds() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
