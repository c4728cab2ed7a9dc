#include "platform/physics/detail/TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine::physics_detail {
namespace {

// Whether `point` lies inside the core of a box shape (then any shape centred there overlaps it).
bool InsideBoxCore(const PlacedShape& box, const btVector3& point) {
  if (box.shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const btVector3 half = static_cast<const btBoxShape&>(box.shape).getHalfExtentsWithoutMargin();
  const btVector3 local = box.pose.invXform(point);
  return btFabs(local.x()) < half.x() && btFabs(local.y()) < half.y() && btFabs(local.z()) < half.z();
}

}  // namespace

bool ConvexOverlap(const PlacedShape& a, const PlacedShape& b) {
  const btVector3 between = b.pose.getOrigin() - a.pose.getOrigin();
  const btScalar reach = a.boundRadius + b.boundRadius;
  if (between.length2() > reach * reach * btScalar(1.0001)) return false;
  if (InsideBoxCore(a, b.pose.getOrigin()) || InsideBoxCore(b, a.pose.getOrigin())) return true;
  btGjkEpaSolver2::sResults result;
  if (!btGjkEpaSolver2::Distance(&a.shape, a.pose, &b.shape, b.pose, between, result)) return true;  // penetrating, or GJK failed
  return result.distance <= a.shape.getMargin() + b.shape.getMargin();
}

float BoundRadius(const btCollisionShape& shape) {
  btVector3 center;
  btScalar radius;
  shape.getBoundingSphere(center, radius);
  return static_cast<float>(center.length() + radius);
}

}  // namespace engine::physics_detail
