/*
 * Casts from a point on the runner and reduces whatever is hit to one position, normal, distance
 * and list of colliders. Cast clears the previous result, then hands over to the method for the
 * chosen cast type, and the getters report that result until the next call. The ray array works
 * from start positions computed beforehand, so RecalibrateRaycastArrayPositions has to run before
 * the first array cast and after a change to the radius or row settings.
 */
#include "game/movement/GroundSensor.h"

#include <cmath>

#include "game/movement/VectorMath.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

using engine::Vec3;

GroundSensor::GroundSensor(engine::Transform& transform, engine::Collider* collider)
    : tr_(transform), ownCollider_(collider) {}

void GroundSensor::SetCollider(engine::Collider* collider) { ownCollider_ = collider; }

// For a ray array this is the first stored hit, though position and normal are averages over all
// of them.
engine::Collider* GroundSensor::GetCollider() const { return hitColliders_.empty() ? nullptr : hitColliders_.front().Get(); }

Vec3 GroundSensor::CastDirectionVector() const {
  switch (castDirection) {
    case CastDirection::Forward: return tr_.Forward();
    case CastDirection::Right: return tr_.Right();
    case CastDirection::Up: return tr_.Up();
    case CastDirection::Backward: return -tr_.Forward();
    case CastDirection::Left: return -tr_.Right();
    case CastDirection::Down: return -tr_.Up();
  }
  return -tr_.Up();
}

void GroundSensor::Cast() {
  hasDetectedHit_ = false;
  hitPosition_ = Vec3(0.0f);
  const Vec3 direction = CastDirectionVector();
  // After a miss the normal points back against the cast, which is straight up from the runner for
  // a downward one, and the distance is 0; callers check HasDetectedHit first.
  hitNormal_ = -direction;
  hitDistance_ = 0.0f;
  hitColliders_.clear();
  const Vec3 worldOrigin = tr_.TransformPoint(origin);
  switch (castType) {
    case CastType::Raycast: CastRay(worldOrigin, direction); break;
    case CastType::Spherecast: CastSphere(worldOrigin, direction); break;
    case CastType::RaycastArray: CastRayArray(worldOrigin, direction); break;
  }
}

namespace {
// The runner's own collider counts as on the ignore layer for the cast, without changing it.
engine::CastFilter FilterFor(uint32_t mask, engine::Collider* const* self) {
  engine::CastFilter f;
  f.layerMask = mask;
  // The span refers to the caller's own pointer variable, which is why it is passed by address: it
  // has to outlive the cast. Without a collider nothing is excluded.
  if (*self) f.exclude = std::span<engine::Collider* const>(self, 1);
  return f;
}
}  // namespace

void GroundSensor::CastRay(Vec3 worldOrigin, Vec3 direction) {
  engine::Collider* self = ownCollider_.Get();
  const auto hit = engine::Physics::Raycast(worldOrigin, direction, castLength, FilterFor(layermask, &self));
  if (!hit) return;
  hasDetectedHit_ = true;
  hitPosition_ = hit->point;
  hitNormal_ = hit->normal;
  hitDistance_ = hit->distance;
  hitColliders_.push_back(hit->collider);
}

void GroundSensor::CastSphere(Vec3 worldOrigin, Vec3 direction) {
  engine::Collider* self = ownCollider_.Get();
  // The sweep is shortened by the radius, so the sphere's leading edge ends at castLength, the
  // same reach as a single ray.
  const auto hit = engine::Physics::SphereCast(worldOrigin, sphereCastRadius, direction, castLength - sphereCastRadius,
                                               FilterFor(layermask, &self));
  if (!hit) return;
  hasDetectedHit_ = true;
  hitPosition_ = hit->point;
  hitNormal_ = hit->normal;
  hitColliders_.push_back(hit->collider);
  // Adds the radius back, since the sweep reports how far the centre moved and callers compare
  // distances measured from the origin.
  hitDistance_ = hit->distance + sphereCastRadius;
  // A sphere may touch off to the side, where its leading edge is not the contact; this measures
  // to the contact point along the cast direction instead.
  if (calculateRealDistance) hitDistance_ = glm::length(vectormath::Extract(worldOrigin - hitPosition_, direction));
  if (calculateRealSurfaceNormal) {
    // A ray against the hit collider alone gives the surface's own normal, not the sphere's.
    engine::Collider* other = hit->collider.Get();
    // Starts one unit before the contact and reaches half a unit beyond it, so a slightly inexact
    // contact point is still hit.
    const auto surface = other ? other->Raycast(hitPosition_ - direction, direction, 1.5f) : std::nullopt;
    const float angle = surface ? glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(surface->normal), -direction), -1.0f, 1.0f)))
                                : 90.0f;
    if (surface && angle < 89.0f) {
      hitNormal_ = surface->normal;
      backupNormal_ = hitNormal_;
    } else {
      // On a miss or a nearly vertical face, as at an edge, the last usable normal is kept. Until
      // there has been one, it is world up.
      hitNormal_ = backupNormal_;
    }
  }
}

void GroundSensor::CastRayArray(Vec3 worldOrigin, Vec3 direction) {
  engine::Collider* self = ownCollider_.Get();
  std::vector<engine::Ray> rays;
  rays.reserve(raycastArrayStartPositions_.size());
  // The offsets are only rotated here, as worldOrigin already holds the position.
  for (const Vec3& p : raycastArrayStartPositions_) rays.push_back({worldOrigin + tr_.TransformDirection(p), direction});
  const auto hits = engine::Physics::RaycastArray(rays, castLength, FilterFor(layermask, &self));
  Vec3 normalSum(0.0f), pointSum(0.0f);
  int count = 0;
  for (const auto& h : hits) {
    // Rays that miss are left out of the averages, so a runner half over an edge is measured by
    // the rays that still find ground.
    if (!h) continue;
    normalSum += h->normal;
    pointSum += h->point;
    hitColliders_.push_back(h->collider);
    ++count;
  }
  if (count == 0) return;
  hasDetectedHit_ = true;
  hitNormal_ = engine::SafeNormalize(normalSum);
  // Two hits at heights 0 and 0.2 put the ground at 0.1, which smooths small steps.
  hitPosition_ = pointSum / static_cast<float>(count);
  hitDistance_ = glm::length(vectormath::Extract(worldOrigin - hitPosition_, direction));
}

// One ray in the centre and rings around it, with ring i holding i * rayCount rays. One row of 6
// gives 7 positions, 60 degrees apart on the full radius; 3 rows of 9 give 1 + 9 + 18 + 27 = 55,
// with rings at a third, two thirds and all of the radius. Zero rows leave just the centre.
std::vector<Vec3> GroundSensor::ArrayPositions(int rows, int rayCount, bool offsetRows, float radius) {
  std::vector<Vec3> positions{Vec3(0.0f)};
  for (int i = 1; i <= rows; ++i) {
    const int n = i * rayCount;
    // A ray count of zero or less would otherwise divide by zero or give a negative step.
    if (n <= 0) continue;
    const float step = 360.0f / static_cast<float>(n);
    // Turns every other ring, beginning with the innermost, by half a step, 30 degrees for a ring
    // of 6, so that rays of neighbouring rings do not line up.
    const float start = offsetRows && (i - 1) % 2 == 0 ? step * 0.5f : 0.0f;
    for (int j = 0; j < n; ++j) {
      const float a = glm::radians(start + step * static_cast<float>(j));
      positions.push_back(Vec3(std::cos(a), 0.0f, std::sin(a)) * radius * static_cast<float>(i) / static_cast<float>(rows));
    }
  }
  return positions;
}

void GroundSensor::RecalibrateRaycastArrayPositions() {
  raycastArrayStartPositions_ = ArrayPositions(arrayRows, arrayRayCount, offsetArrayRows, sphereCastRadius);
}

}  // namespace game
