/*
 * Answers ray and sphere casts against a physics world. A query first reduces its input to a unit
 * direction and a length with CastLine, then calls Sync so that Bullet searches up-to-date poses.
 * In the world-wide casts MayHit screens whole objects in the broadphase, and the result callbacks
 * judge the single collider with Accepts. CastRayAt skips both tests and shoots at one given
 * collider. MakeHit turns what is left into a RaycastHit.
 */
#include "platform/physics/detail/CastQueries.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/WorldImpl.h"

namespace engine::physics_detail {
namespace {

// What a cast may hit: solid, in the world, not being destroyed, and on a layer of the mask
// (an excluded collider counts as being on "Ignore Raycast").
bool Accepts(const CastFilter& filter, const ColliderState& c) {
  if (c.trigger || !c.attached) return false;
  const Collider& collider = c.collider;
  if (collider.IsMarkedForDestroy() || collider.GetGameObject().IsMarkedForDestroy()) return false;
  int layer = c.layer;
  for (const Collider* excluded : filter.exclude)
    if (excluded == &collider) {
      // Exclusion only changes the layer, so a mask that includes this layer still hits an
      // excluded collider.
      layer = Physics::kIgnoreRaycastLayer;
      break;
    }
  // A collider on layer 3 needs bit 3: mask 8 lets it through, mask 7 does not.
  return (filter.layerMask >> layer) & 1u;
}

// Broadphase test: a compound is let through and its children are judged one by one.
bool MayHit(const CastFilter& filter, const btBroadphaseProxy* proxy) {
  const ObjectInfo* info = InfoOf(proxy);
  if (!info || info->trigger) return false;
  switch (info->kind) {
    case ObjectInfo::Kind::Collider: return Accepts(filter, *info->collider);
    case ObjectInfo::Kind::Compound: return true;
    case ObjectInfo::Kind::Empty: break;
  }
  return false;
}

ColliderState* HitCollider(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shapeInfo) {
  // For a compound's child Bullet reports the child's index as the "triangle" index.
  return ColliderAt(*InfoOf(object), shapeInfo ? shapeInfo->m_triangleIndex : -1);
}

// One result on its way from a Bullet callback to MakeHit. The fraction runs from 0 at the cast's
// origin to 1 at its end, and the normal is in world space.
struct Hit {
  btScalar fraction;
  btVector3 normal;
  btVector3 point;
  ColliderState* collider;
};

class RayHits final : public btCollisionWorld::RayResultCallback {
 public:
  RayHits(const CastFilter* filter, bool all) : filter_(filter), all_(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return !filter_ || MayHit(*filter_, proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    ColliderState* c = HitCollider(result.m_collisionObject, result.m_localShapeInfo);
    // Without a filter (a ray against one collider) the caller knows what was hit.
    if (filter_ && (!c || !Accepts(*filter_, *c))) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    m_collisionObject = result.m_collisionObject;
    // The point stays zero, since for a ray MakeHit works it out from the fraction.
    hits.push_back({result.m_hitFraction, normal, btVector3(0, 0, 0), c});
    if (all_) return m_closestHitFraction;  // keep going
    // Shortens the ray to this hit, so Bullet drops whatever lies farther. The all-hits case above
    // must leave the limit alone, or colliders behind the first one found would be lost.
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }

  std::vector<Hit> hits;  // for a closest cast, the last one is the nearest

 private:
  // Null for a ray at one collider, which then takes whatever it meets.
  const CastFilter* filter_;
  bool all_;
};

class SphereHits final : public btCollisionWorld::ConvexResultCallback {
 public:
  explicit SphereHits(const CastFilter& filter) : filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHit(filter_, proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    ColliderState* c = HitCollider(result.m_hitCollisionObject, result.m_localShapeInfo);
    // A refused collider leaves the limit as it was, so it cannot hide an accepted one behind it.
    if (!c || !Accepts(filter_, *c)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    m_closestHitFraction = result.m_hitFraction;
    // Overwriting is enough, because with the limit lowered a later result is not farther than
    // this one.
    best = Hit{result.m_hitFraction, normal, result.m_hitPointLocal, c};  // the point is in world space
    return result.m_hitFraction;
  }

  std::optional<Hit> best;

 private:
  const CastFilter& filter_;
};

// The cast's direction of length 1 and its length, or nothing for a cast that cannot hit.
std::optional<std::pair<Vec3, float>> CastLine(Vec3 direction, float maxDistance) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused too. An infinite maxDistance passes and
  // is cut to kMaxCastDistance below.
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return std::nullopt;
  // The direction's length does not stretch the cast: (0, 0, 2) with a maxDistance of 10 gives (0,
  // 0, 1) and 10.
  return std::make_pair(direction / length, std::min(maxDistance, kMaxCastDistance));
}

RaycastHit MakeHit(const Hit& hit, Vec3 origin, Vec3 direction, float distance, bool pointFromRay) {
  RaycastHit out;
  // A fraction of 0.25 on a cast of length 20 is a distance of 5. For a sphere this is how far its
  // center travelled.
  out.distance = static_cast<float>(hit.fraction) * distance;
  // A sphere touches at a point that need not lie on its center's path, so there the point must
  // come from Bullet.
  out.point = pointFromRay ? origin + direction * out.distance : ToVec3(hit.point);
  Vec3 normal = SafeNormalize(ToVec3(hit.normal));
  // A zero normal has no side to turn toward the origin, so it is replaced by one pointing
  // straight back along the cast.
  if (normal == Vec3(0.0f)) normal = -direction;
  if (glm::dot(normal, direction) > 0.0f) normal = -normal;  // face the origin, also for a mesh's back side
  out.normal = normal;
  // The collider must be set by now: filtered casts drop hits without one, and CastRayAt fills it
  // in itself.
  out.collider = &hit.collider->collider;
  return out;
}

}  // namespace

std::optional<RaycastHit> CastRay(WorldImpl& world, Vec3 origin, Vec3 direction, float maxDistance, const CastFilter& filter) {
  const auto line = CastLine(direction, maxDistance);
  if (!line) return std::nullopt;
  // Comes after the CastLine check, so a cast that cannot hit does not pay for a sync.
  world.Sync();
  const auto [dir, length] = *line;
  RayHits hits(&filter, false);
  world.Bullet().rayTest(ToBt(origin), ToBt(origin + dir * length), hits);
  if (hits.hits.empty()) return std::nullopt;
  return MakeHit(hits.hits.back(), origin, dir, length, true);
}

std::vector<RaycastHit> CastRayAll(WorldImpl& world, Vec3 origin, Vec3 direction, float maxDistance, const CastFilter& filter) {
  std::vector<RaycastHit> out;
  const auto line = CastLine(direction, maxDistance);
  if (!line) return out;
  world.Sync();
  const auto [dir, length] = *line;
  RayHits hits(&filter, true);
  world.Bullet().rayTest(ToBt(origin), ToBt(origin + dir * length), hits);
  out.reserve(hits.hits.size());
  for (const Hit& h : hits.hits) out.push_back(MakeHit(h, origin, dir, length, true));
  // Bullet reports hits in the order it reaches them, not by distance. The stable sort keeps that
  // order among hits at equal distance.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::optional<RaycastHit> CastSphere(WorldImpl& world, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                     const CastFilter& filter) {
  const auto line = CastLine(direction, maxDistance);
  if (!line) return std::nullopt;
  world.Sync();
  const auto [dir, length] = *line;
  // A zero or negative radius is raised to 1e-3.
  btSphereShape sphere(std::max(radius, 1e-3f));
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  SphereHits hits(filter);
  world.Bullet().convexSweepTest(&sphere, from, to, hits);
  if (!hits.best) return std::nullopt;
  return MakeHit(*hits.best, origin, dir, length, false);
}

std::optional<RaycastHit> CastRayAt(WorldImpl& world, ColliderState& c, Vec3 origin, Vec3 direction, float maxDistance) {
  const auto line = CastLine(direction, maxDistance);
  if (!line) return std::nullopt;
  world.Sync();
  // Judged on the state that Sync leaves, not on the one before it.
  if (!c.attached || !c.shape || c.world != &world) return std::nullopt;
  // A collider without a Bullet object of its own is reported through its owner's body. The ray
  // itself meets only c.shape at c.pose, so the body's other colliders cannot block it.
  btCollisionObject* object = c.HasOwnObject() ? c.object.get() : c.owner->body.get();
  if (!object) return std::nullopt;
  const auto [dir, length] = *line;
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  RayHits hits(nullptr, false);
  // This goes past the broadphase and the null filter refuses nothing, so layers and the trigger
  // flag play no part here.
  btCollisionWorld::rayTestSingle(from, to, object, c.shape.get(), c.pose, hits);
  if (hits.hits.empty()) return std::nullopt;
  Hit hit = hits.hits.back();
  hit.collider = &c;  // the object may be the body's compound; the ray was against this shape only
  return MakeHit(hit, origin, dir, length, true);
}

}  // namespace engine::physics_detail
