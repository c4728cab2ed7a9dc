/*
 * Connects one scene to its WorldImpl. Stepping, counters and object changes go straight to it,
 * while casts go to free functions that take it as their first argument. This class holds nothing
 * but that pointer, so the rules for steps and casts live behind it, and both entry routes,
 * Physics and direct calls, end in the same code.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Scene.h"
#include "platform/physics/detail/CastQueries.h"
#include "platform/physics/detail/WorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<physics_detail::WorldImpl>(scene)) {}

// Defined here because the header only declares WorldImpl, and unique_ptr needs the complete type
// to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) { return scene.Extension<PhysicsWorld>(); }

Vec3 PhysicsWorld::Gravity() const { return impl_->Gravity(); }

void PhysicsWorld::SetGravity(Vec3 gravity) { impl_->SetGravity(gravity); }

// The filter is passed by value, but its excluded list is a span: the caller's array must stay
// alive until the cast returns.
std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, CastFilter filter) {
  return physics_detail::CastRay(*impl_, origin, direction, maxDistance, filter);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, CastFilter filter) {
  return physics_detail::CastRayAll(*impl_, origin, direction, maxDistance, filter);
}

std::vector<std::optional<RaycastHit>> PhysicsWorld::RaycastArray(std::span<const Ray> rays, float maxDistance,
                                                                  CastFilter filter) {
  std::vector<std::optional<RaycastHit>> out;
  out.reserve(rays.size());
  impl_->Sync();  // once for all; each ray's own sync then finds nothing to do
  // A miss adds an empty entry, so out[i] always belongs to rays[i].
  for (const Ray& ray : rays) out.push_back(physics_detail::CastRay(*impl_, ray.origin, ray.direction, maxDistance, filter));
  return out;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   CastFilter filter) {
  return physics_detail::CastSphere(*impl_, origin, radius, direction, maxDistance, filter);
}

void PhysicsWorld::Step() { impl_->Step(); }

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

size_t PhysicsWorld::BodyCount() const { return impl_->BodyCount(); }

size_t PhysicsWorld::ColliderCount() const { return impl_->ColliderCount(); }

size_t PhysicsWorld::BulletObjectCount() const { return impl_->BulletObjectCount(); }

uint64_t PhysicsWorld::StepCount() const { return impl_->StepCount(); }

size_t PhysicsWorld::OverlapCount() const { return impl_->Contacts().OverlapCount(); }

size_t PhysicsWorld::TouchCount() const { return impl_->Contacts().TouchCount(); }

// A collider's layer is its object's layer, so the world has to hear of a change made on the
// object.
void PhysicsWorld::LayerChanged(GameObject& object) { impl_->ObjectLayerChanged(object); }

// Which body a collider belongs to depends on the objects above it, so a new parent can change the
// answer.
void PhysicsWorld::ParentChanged(GameObject& object) { impl_->ObjectParentChanged(object); }

// Frees nothing: impl_ lives until this object is destroyed.
void PhysicsWorld::SceneUnloading() {}

}  // namespace engine
