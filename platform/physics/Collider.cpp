/*
 * Holds a collider's settings and passes changes on to the physics world it is registered with.
 * Enabled() registers its state with the scene's world, and Disabled() or the destructor takes it
 * out. In between, setters mark what is stale and flag the state to the world; with no world, the
 * dirty marks simply stay in the state.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/CastQueries.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/WorldImpl.h"

namespace engine {

Collider::Collider(ColliderKind kind) : kind_(kind), state_(std::make_unique<physics_detail::ColliderState>(*this)) {}

Collider::~Collider() {
  // Members are destroyed after this body, so state_ is still alive while the world lets go of it.
  if (state_->world) state_->world->Unregister(*state_);
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  state_->poseDirty = true;
  if (state_->world) state_->world->Flag(*state_);
}

void Collider::SetTrigger(bool trigger) {
  // Setting the same value again must not reattach, or running overlaps would count as new.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (state_->world) state_->world->Reattach(*state_);
}

void Collider::ShapeChanged() {
  state_->shapeDirty = true;
  if (state_->world) state_->world->Flag(*state_);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // Once attached, the recorded owner is the answer, and no owner means static.
  if (state_->attached) return state_->owner ? &state_->owner->rigidbody : nullptr;
  // Not attached yet: the nearest Rigidbody wins, starting at the collider's own object and going
  // up. Bodies that are in no world are passed over.
  for (const GameObject* o = &GetGameObject(); o; o = o->Parent())
    for (Rigidbody* rb : o->GetComponents<Rigidbody>())
      if (rb->State().world) return rb;
  return nullptr;
}

bool Collider::IsInWorld() const {
  // A collider still waiting to be attached counts as in; one marked for destruction does not,
  // even while it is registered.
  return state_->world != nullptr && (state_->attached || state_->pending) && !IsMarkedForDestroy() &&
         !GetGameObject().IsMarkedForDestroy();
}

Bounds Collider::WorldBounds() const { return ComputeWorldBounds(); }

Vec3 Collider::WorldCenter() const { return GetTransform().TransformPoint(center_); }

std::optional<RaycastHit> Collider::Raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
  if (!state_->world) return std::nullopt;
  return physics_detail::CastRayAt(*state_->world, *state_, origin, direction, maxDistance);
}

void Collider::Enabled() { PhysicsWorld::Of(GetScene()).Impl().Register(*state_); }

void Collider::Disabled() {
  if (state_->world) state_->world->Unregister(*state_);
}

}  // namespace engine
