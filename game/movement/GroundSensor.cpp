/*
 * Casts from a local-space origin along one of the transform's axes and keeps the outcome for the
 * getters. Cast clears the last result, works out the world origin and direction, and passes them
 * to the method for the chosen cast type, which fills the result only on a hit. A sphere cast can
 * then refine its distance and normal, while a ray array averages its hits.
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
    : tr(transform), ownCollider(collider) {}

void GroundSensor::SetCollider(engine::Collider* collider) { ownCollider = collider; }

// After a ray array this is the first hit in the list, which need not be the nearest.
engine::Collider* GroundSensor::GetCollider() const { return hitColliders.empty() ? nullptr : hitColliders.front().Get(); }

Vec3 GroundSensor::CastDirectionVector() const {
  switch (castDirection) {
    case CastDirection::Forward: return tr.Forward();
    case CastDirection::Right: return tr.Right();
    case CastDirection::Up: return tr.Up();
    case CastDirection::Backward: return -tr.Forward();
    case CastDirection::Left: return -tr.Right();
    case CastDirection::Down: return -tr.Up();
  }
  return -tr.Up();
}

void GroundSensor::Cast() {
  hasDetectedHit = false;
  hitPosition = Vec3(0.0f);
  const Vec3 direction = CastDirectionVector();
  // After a miss the normal points against the cast, which is the runner's up for a downward cast.
  hitNormal = -direction;
  hitDistance = 0.0f;
  hitColliders.clear();
  const Vec3 worldOrigin = tr.TransformPoint(origin);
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
  // The span only views the caller's local pointer, so that variable has to outlive the physics
  // query; each cast method keeps it as a named local for this reason.
  if (*self) f.exclude = std::span<engine::Collider* const>(self, 1);
  return f;
}
}  // namespace

void GroundSensor::CastRay(Vec3 worldOrigin, Vec3 direction) {
  engine::Collider* self = ownCollider.Get();
  const auto hit = engine::Physics::Raycast(worldOrigin, direction, castLength, FilterFor(layermask, &self));
  if (!hit) return;
  hasDetectedHit = true;
  hitPosition = hit->point;
  hitNormal = hit->normal;
  hitDistance = hit->distance;
  hitColliders.push_back(hit->collider);
}

void GroundSensor::CastSphere(Vec3 worldOrigin, Vec3 direction) {
  engine::Collider* self = ownCollider.Get();
  // The sphere's front is already one radius ahead of its centre, so the sweep is shortened by
  // that much to reach exactly castLength.
  const auto hit = engine::Physics::SphereCast(worldOrigin, sphereCastRadius, direction, castLength - sphereCastRadius,
                                               FilterFor(layermask, &self));
  if (!hit) return;
  hasDetectedHit = true;
  hitPosition = hit->point;
  hitNormal = hit->normal;
  hitColliders.push_back(hit->collider);
  hitDistance = hit->distance + sphereCastRadius;
  // Travel plus radius is right only for a head-on touch. If a sphere of radius 0.4 travels 1.0
  // and touches a point 0.3 ahead of its centre, the distance along the cast is 1.3, not 1.4.
  if (calculateRealDistance) hitDistance = glm::length(vectormath::Extract(worldOrigin - hitPosition, direction));
  if (calculateRealSurfaceNormal) {
    // A ray against the hit collider alone gives the surface's own normal, not the sphere's.
    engine::Collider* other = hit->collider.Get();
    // Starts one unit back from the contact point so that the ray meets the surface from outside,
    // and runs half a unit past it.
    const auto surface = other ? other->Raycast(hitPosition - direction, direction, 1.5f) : std::nullopt;
    const float angle = surface ? glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(surface->normal), -direction), -1.0f, 1.0f)))
                                : 90.0f;
    if (surface && angle < 89.0f) {
      hitNormal = surface->normal;
      backupNormal = hitNormal;
    } else {
      // The ray missed or met a face almost parallel to the cast, as can happen at an edge. The
      // last usable normal stands in, which is straight up until one has been found.
      hitNormal = backupNormal;
    }
  }
}

void GroundSensor::CastRayArray(Vec3 worldOrigin, Vec3 direction) {
  engine::Collider* self = ownCollider.Get();
  std::vector<engine::Ray> rays;
  rays.reserve(raycastArrayStartPositions.size());
  for (const Vec3& p : raycastArrayStartPositions) rays.push_back({worldOrigin + tr.TransformDirection(p), direction});
  const auto hits = engine::Physics::RaycastArray(rays, castLength, FilterFor(layermask, &self));
  Vec3 normalSum(0.0f), pointSum(0.0f);
  int count = 0;
  for (const auto& h : hits) {
    if (!h) continue;
    normalSum += h->normal;
    pointSum += h->point;
    hitColliders.push_back(h->collider);
    ++count;
  }
  if (count == 0) return;
  hasDetectedHit = true;
  hitNormal = engine::SafeNormalize(normalSum);
  hitPosition = pointSum / static_cast<float>(count);
  // Only the part along the cast counts, so hits that average out to one side do not lengthen the
  // distance.
  hitDistance = glm::length(vectormath::Extract(worldOrigin - hitPosition, direction));
}

std::vector<Vec3> GroundSensor::ArrayPositions(int rows, int rayCount, bool offsetRows, float radius) {
  // The centre ray is there even with no rows.
  std::vector<Vec3> positions{Vec3(0.0f)};
  for (int i = 1; i <= rows; ++i) {
    // Outer rows hold more rays: one row of 6 gives 7 positions with the centre, and three rows of
    // 9 give 1 + 9 + 18 + 27 = 55.
    const int n = i * rayCount;
    if (n <= 0) continue;
    const float step = 360.0f / static_cast<float>(n);
    // With offsetRows, the first, third and further odd rows turn by half their step: a first row
    // of 6 starts at 30 degrees, the second at 0.
    const float start = offsetRows && (i - 1) % 2 == 0 ? step * 0.5f : 0.0f;
    for (int j = 0; j < n; ++j) {
      const float a = glm::radians(start + step * static_cast<float>(j));
      // Row i lies at i / rows of the radius, so the outermost row sits on the full radius.
      positions.push_back(Vec3(std::cos(a), 0.0f, std::sin(a)) * radius * static_cast<float>(i) / static_cast<float>(rows));
    }
  }
  return positions;
}

void GroundSensor::RecalibrateRaycastArrayPositions() {
  raycastArrayStartPositions = ArrayPositions(ArrayRows, arrayRayCount, offsetArrayRows, sphereCastRadius);
}

}  // namespace game
