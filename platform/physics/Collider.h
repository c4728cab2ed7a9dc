#pragma once
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderKind.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct ColliderState;
}

// The base of the shapes physics sees. A collider is in its scene's physics world while its
// component is enabled and its object active in the scene; its layer is its object's layer. A
// collider on an object with a Rigidbody, or under one, belongs to that body and moves with it;
// without one it is static (game code may still move it, and the move is pushed before the next
// step or cast). A trigger reports overlaps (TriggerEnter) and stops nothing.
//
// Contact callbacks (TriggerEnter, CollisionEnter, CollisionStay) go to every component of the
// collider's object and, when the collider belongs to a body on another object, of that object
// too, once per pair of colliders per step. Overlaps start again (a new enter) when a collider
// comes back after being disabled, deactivated, or changing layer or trigger flag.
//
// Sizes are kept as set and clamped to at least 1e-3 (after the object's scale) where the shape
// is built, so a size of 0 set by game code still gives a valid shape.
class Collider : public Component {
 public:
  ~Collider() override;

  ColliderKind Kind() const { return kind_; }

  // Centre of the shape in the object's local space.
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);

  bool IsTrigger() const { return isTrigger_; }
  // Changing it takes the collider out of the world and puts it back: its overlaps count as new.
  void SetTrigger(bool trigger);

  // The body this collider moves with, or nullptr for a static collider.
  Rigidbody* AttachedRigidbody() const;
  // In the physics world now (or joining it at the next step or cast): enabled, its object
  // active and not being destroyed.
  bool IsInWorld() const;

  // The world-space box around the shape as the object's transform places it now.
  Bounds WorldBounds() const;
  // A ray against this collider alone, whatever its layer or trigger flag. The normal faces the
  // origin; nothing is hit when the collider is not in the world.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance) const;

  // The world position of Center(): the object's transform applied to it.
  Vec3 WorldCenter() const;

  void Enabled() final;
  void Disabled() final;

  physics_detail::ColliderState& State() const { return *state_; }

 protected:
  explicit Collider(ColliderKind kind);
  // Subclasses call this when a size changes: the shape is rebuilt before the next step or cast.
  void ShapeChanged();
  // The world-space box around the shape as it is built (after scale and clamping).
  virtual Bounds ComputeWorldBounds() const = 0;

 private:
  ColliderKind kind_;
  Vec3 center_{0.0f};
  bool isTrigger_ = false;
  std::unique_ptr<physics_detail::ColliderState> state_;
};

}  // namespace engine
