#pragma once
// Internal: ray and sphere casts against one world, after pushing what moved.
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/CastFilter.h"
#include "platform/physics/RaycastHit.h"

namespace engine::physics_detail {

class WorldImpl;
struct ColliderState;

// Casts reach at most this far: an endless ray would give Bullet infinite bounds.
inline constexpr float kMaxCastDistance = 100000.0f;

std::optional<RaycastHit> CastRay(WorldImpl& world, Vec3 origin, Vec3 direction, float maxDistance, const CastFilter& filter);
std::vector<RaycastHit> CastRayAll(WorldImpl& world, Vec3 origin, Vec3 direction, float maxDistance, const CastFilter& filter);
std::optional<RaycastHit> CastSphere(WorldImpl& world, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                     const CastFilter& filter);
// Against one collider, whatever its layer or trigger flag.
std::optional<RaycastHit> CastRayAt(WorldImpl& world, ColliderState& collider, Vec3 origin, Vec3 direction, float maxDistance);

}  // namespace engine::physics_detail
