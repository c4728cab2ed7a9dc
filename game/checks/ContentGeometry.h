#pragma once
// The geometry the content rules measure, read from colliders as they are set rather than from
// the physics world: templates are checked without ever being built into it.
#include <array>

#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"

namespace engine {
class Collider;
}

namespace game::contentgeometry {

// A collider as an oriented box in world space: a box exactly, a sphere or capsule bounded.
struct Obb {
  engine::Vec3 centre{0.0f};
  engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 half{0.0f};
};

Obb ObbOf(const engine::Collider& c);
// The thinnest way across a convex collider, in world units (0 for a mesh).
float Thickness(const engine::Collider& c);
std::array<engine::Vec3, 8> Corners(const Obb& b);
engine::Bounds AabbOf(const Obb& b);
float DistanceToBounds(engine::Vec3 p, const engine::Bounds& b);
bool RayHitsObb(engine::Vec3 origin, engine::Vec3 direction, float maxDistance, const Obb& b);
bool RayHitsTriangle(engine::Vec3 origin, engine::Vec3 direction, float maxDistance, engine::Vec3 a, engine::Vec3 b,
                     engine::Vec3 c);
float DistanceToSegment(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b);

}  // namespace game::contentgeometry
