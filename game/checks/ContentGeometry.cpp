/*
 * Stateless shape maths in world space for the content rules. ObbOf turns a collider into an
 * oriented box, which Corners, AabbOf and RayHitsObb then work on, while Thickness measures the
 * collider directly. The remaining functions test rays against triangles and measure distances
 * from a point.
 */
#include "game/checks/ContentGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

namespace game::contentgeometry {

using engine::Vec3;

// Spheres and capsules get a box that encloses them, sized by the largest scale axis. Scale is
// taken as absolute, so a mirrored object keeps positive extents. Other collider types leave
// `half` as Obb initialises it.
Obb ObbOf(const engine::Collider& c) {
  const Vec3 scale = glm::abs(c.GetTransform().LossyScale());
  Obb box;
  box.centre = c.WorldCenter();
  box.rotation = c.GetTransform().Rotation();
  if (const auto* b = dynamic_cast<const engine::BoxCollider*>(&c)) {
    box.half = 0.5f * b->Size() * scale;
  } else if (const auto* s = dynamic_cast<const engine::SphereCollider*>(&c)) {
    box.half = Vec3(s->Radius() * std::max({scale.x, scale.y, scale.z}));
  } else if (const auto* k = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
    const float r = k->Radius() * std::max({scale.x, scale.y, scale.z});
    Vec3 half(r);
    // Height spans the whole capsule, caps included, and cannot shrink it below a sphere: radius
    // 0.5 with height 2 gives 1 along the axis, with height 0.6 it gives 0.5.
    half[static_cast<int>(k->Direction())] = std::max(r, 0.5f * k->Height() * std::max({scale.x, scale.y, scale.z}));
    box.half = half;
  }
  return box;
}

// The thinnest way across a convex collider, in world units.
float Thickness(const engine::Collider& c) {
  const Vec3 scale = glm::abs(c.GetTransform().LossyScale());
  // The smallest axis here, where ObbOf takes the largest, so uneven scaling never overstates a
  // round shape's thickness.
  const float smallest = std::min({scale.x, scale.y, scale.z});
  if (const auto* b = dynamic_cast<const engine::BoxCollider*>(&c)) {
    const Vec3 size = b->Size() * scale;
    return std::min({size.x, size.y, size.z});
  }
  if (const auto* s = dynamic_cast<const engine::SphereCollider*>(&c)) return 2.0f * s->Radius() * smallest;
  if (const auto* k = dynamic_cast<const engine::CapsuleCollider*>(&c)) return 2.0f * k->Radius() * smallest;
  return 0.0f;
}

std::array<Vec3, 8> Corners(const Obb& b) {
  std::array<Vec3, 8> out;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side on one axis: i = 5 is +x, -y, +z.
    const Vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    out[static_cast<size_t>(i)] = b.centre + b.rotation * (sign * b.half);
  }
  return out;
}

engine::Bounds AabbOf(const Obb& b) {
  // Starts inside out, so the first corner sets both ends.
  engine::Bounds out{Vec3(INFINITY), Vec3(-INFINITY)};
  for (const Vec3& p : Corners(b)) {
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

// The gap on each axis, 0 within the bounds: from (5, 1, -4) to a box spanning 0 to 2 the gaps are
// 3, 0 and 4, so 5.
float DistanceToBounds(Vec3 p, const engine::Bounds& b) { return glm::length(glm::max(glm::max(b.min - p, p - b.max), Vec3(0.0f))); }

// Slab test of a ray against an oriented box.
bool RayHitsObb(Vec3 origin, Vec3 direction, float maxDistance, const Obb& b) {
  const engine::Quat toLocal = glm::inverse(b.rotation);
  const Vec3 o = toLocal * (origin - b.centre);
  const Vec3 d = toLocal * direction;
  // Starting at 0 ignores boxes behind the origin and counts an origin inside the box as a hit.
  // Distances are in lengths of `direction`, so it should be a unit vector.
  float lo = 0.0f, hi = maxDistance;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and only the origin's place between
    // them matters.
    if (std::abs(d[i]) < 1e-8f) {
      if (std::abs(o[i]) > b.half[i]) return false;
      continue;
    }
    float t1 = (-b.half[i] - o[i]) / d[i];
    float t2 = (b.half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    lo = std::max(lo, t1);
    hi = std::min(hi, t2);
    if (lo > hi) return false;
  }
  return true;
}

bool RayHitsTriangle(Vec3 origin, Vec3 direction, float maxDistance, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 e1 = b - a, e2 = c - a;
  const Vec3 p = glm::cross(direction, e2);
  const float det = glm::dot(e1, p);
  // The ray lies along the triangle's plane, or the triangle has no area. Using the absolute value
  // lets both faces be hit.
  if (std::abs(det) < 1e-9f) return false;
  const Vec3 s = origin - a;
  const float u = glm::dot(s, p) / det;
  if (u < 0.0f || u > 1.0f) return false;
  const Vec3 q = glm::cross(s, e1);
  const float v = glm::dot(direction, q) / det;
  if (v < 0.0f || u + v > 1.0f) return false;
  const float t = glm::dot(e2, q) / det;
  return t >= 0.0f && t <= maxDistance;
}

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // The clamp keeps the nearest point between the ends; a segment of no length is treated as the
  // point a.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace game::contentgeometry
