#include "platform/physics/detail/TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

namespace engine::physics_detail {
namespace {

// Whether `point` lies inside the core of a box shape (then any shape centred there overlaps it).
bool InsideBoxCore(const PlacedShape& box, const btVector3& point) {
  if (box.shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const btVector3 half = static_cast<const btBoxShape&>(box.shape).getHalfExtentsWithoutMargin();
  const btVector3 local = box.pose.invXform(point);
  return btFabs(local.x()) < half.x() && btFabs(local.y()) < half.y() && btFabs(local.z()) < half.z();
}

enum class Boxes { Apart, Overlap, Undecided };

// Two boxes by the separating axes (their faces' normals and the nine crosses of their edges).
// Only clear answers count: a gap wider than `slack` between the boxes grown by their margins
// (which hold the rounded shapes whole; GJK's distance never comes out below the true one, so
// it says apart too), or cores that overlap by more than `slack` along every axis. GJK finds
// those penetrating or within the margins, except now and then when it reports two crossing
// boxes as apart, a trigger overlap missed: the axes see it. Anything nearer the edge is GJK's.
// Most of a level's trigger tests are an obstacle's moving boxes against the road's trigger
// boxes, where this decides most of them at a fraction of GJK's cost.
Boxes BoxesBySeparatingAxes(const PlacedShape& a, const PlacedShape& b) {
  const btVector3 coreA = static_cast<const btBoxShape&>(a.shape).getHalfExtentsWithoutMargin();
  const btVector3 coreB = static_cast<const btBoxShape&>(b.shape).getHalfExtentsWithoutMargin();
  const btScalar marginA = a.shape.getMargin(), marginB = b.shape.getMargin();
  const btVector3 grownA = coreA + btVector3(marginA, marginA, marginA);
  const btVector3 grownB = coreB + btVector3(marginB, marginB, marginB);
  const btMatrix3x3& ra = a.pose.getBasis();
  const btMatrix3x3& rb = b.pose.getBasis();
  const btVector3 offset = b.pose.getOrigin() - a.pose.getOrigin();
  // Rounding grows with the coordinates: a road's far end is thousands of units out.
  const btScalar far = std::max(a.pose.getOrigin().length(), b.pose.getOrigin().length());
  const btScalar slack = btScalar(2e-3) + btScalar(1e-5) * far;

  btScalar r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = ra.getColumn(i).dot(rb.getColumn(j));
      absR[i][j] = btFabs(r[i][j]);
    }
  btScalar t[3];
  for (int i = 0; i < 3; ++i) t[i] = offset.dot(ra.getColumn(i));

  bool coresOverlap = true;
  // One axis: its projected distance, and the two boxes' projected half-sizes grown and core.
  // The cross of two parallel edges is no axis at all (the faces' normals stand for it), so it
  // cannot tell against an overlap: obstacles turning about the upright among upright triggers.
  auto axis = [&](btScalar distance, btScalar grown, btScalar core, bool degenerate = false) {
    if (distance - grown > slack) return true;  // apart along it
    if (!degenerate && distance - core > -slack) coresOverlap = false;
    return false;
  };
  for (int i = 0; i < 3; ++i) {
    const btScalar sb = grownB[0] * absR[i][0] + grownB[1] * absR[i][1] + grownB[2] * absR[i][2];
    const btScalar cb = coreB[0] * absR[i][0] + coreB[1] * absR[i][1] + coreB[2] * absR[i][2];
    if (axis(btFabs(t[i]), grownA[i] + sb, coreA[i] + cb)) return Boxes::Apart;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar sa = grownA[0] * absR[0][j] + grownA[1] * absR[1][j] + grownA[2] * absR[2][j];
    const btScalar ca = coreA[0] * absR[0][j] + coreA[1] * absR[1][j] + coreA[2] * absR[2][j];
    const btScalar d = btFabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
    if (axis(d, sa + grownB[j], ca + coreB[j])) return Boxes::Apart;
  }
  // A's edge i crossed with B's edge j. Nearly parallel edges give a short axis, along which
  // the boxes cannot overlap by the slack, so GJK decides; parallel ones give none.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar d = btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      const btScalar sa = grownA[i1] * absR[i2][j] + grownA[i2] * absR[i1][j];
      const btScalar sb = grownB[j1] * absR[i][j2] + grownB[j2] * absR[i][j1];
      const btScalar ca = coreA[i1] * absR[i2][j] + coreA[i2] * absR[i1][j];
      const btScalar cb = coreB[j1] * absR[i][j2] + coreB[j2] * absR[i][j1];
      const bool parallel = btScalar(1) - r[i][j] * r[i][j] < btScalar(1e-12);
      if (axis(d, sa + sb, ca + cb, parallel)) return Boxes::Apart;
    }
  }
  return coresOverlap ? Boxes::Overlap : Boxes::Undecided;
}

// A box and a capsule, both as GJK sees them: the box's core and the capsule's segment, apart
// by at most the two margins (the capsule's is its radius). Only clear answers count, as for two
// boxes: the segment's bounds in the box's frame farther from the core than the margins and
// `slack` (the segment lies within its bounds, so it is farther still), or a point of the
// segment nearer the core than the margins by `slack`. Runners' capsules against the road's
// trigger boxes are most of a race's remaining tests.
Boxes BoxAndCapsule(const PlacedShape& box, const PlacedShape& capsule) {
  const auto& shape = static_cast<const btCapsuleShape&>(capsule.shape);
  const btVector3 core = static_cast<const btBoxShape&>(box.shape).getHalfExtentsWithoutMargin();
  const btScalar reach = box.shape.getMargin() + capsule.shape.getMargin();
  const btScalar far = std::max(box.pose.getOrigin().length(), capsule.pose.getOrigin().length());
  const btScalar slack = btScalar(2e-3) + btScalar(1e-5) * far;
  btVector3 tip(0, 0, 0);
  tip[shape.getUpAxis()] = shape.getHalfHeight();
  const btVector3 p = box.pose.invXform(capsule.pose(tip));
  const btVector3 q = box.pose.invXform(capsule.pose(-tip));
  btScalar gap2 = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar gap = std::max({btScalar(0), std::min(p[i], q[i]) - core[i], -core[i] - std::max(p[i], q[i])});
    gap2 += gap * gap;
  }
  const btScalar apart = reach + slack;
  if (gap2 > apart * apart) return Boxes::Apart;
  const btScalar near = reach - slack;
  if (near <= 0) return Boxes::Undecided;
  auto distance2 = [&](const btVector3& point) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar out = std::max(btFabs(point[i]) - core[i], btScalar(0));
      d2 += out * out;
    }
    return d2;
  };
  const btScalar nearest = std::min({distance2(p), distance2(q), distance2((p + q) * btScalar(0.5))});
  return nearest < near * near ? Boxes::Overlap : Boxes::Undecided;
}

}  // namespace

bool GjkOverlap(const PlacedShape& a, const PlacedShape& b) {
  const btVector3 between = b.pose.getOrigin() - a.pose.getOrigin();
  btGjkEpaSolver2::sResults result;
  if (!btGjkEpaSolver2::Distance(&a.shape, a.pose, &b.shape, b.pose, between, result)) return true;  // penetrating, or GJK failed
  return result.distance <= a.shape.getMargin() + b.shape.getMargin();
}

bool ConvexOverlap(const PlacedShape& a, const PlacedShape& b) {
  const btVector3 between = b.pose.getOrigin() - a.pose.getOrigin();
  const btScalar reach = a.boundRadius + b.boundRadius;
  if (between.length2() > reach * reach * btScalar(1.0001)) return false;
  if (InsideBoxCore(a, b.pose.getOrigin()) || InsideBoxCore(b, a.pose.getOrigin())) return true;
  if (a.shape.getShapeType() == BOX_SHAPE_PROXYTYPE && b.shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const Boxes boxes = BoxesBySeparatingAxes(a, b);
    if (boxes != Boxes::Undecided) return boxes == Boxes::Overlap;
  } else {
    const int ta = a.shape.getShapeType(), tb = b.shape.getShapeType();
    Boxes verdict = Boxes::Undecided;
    if (ta == BOX_SHAPE_PROXYTYPE && tb == CAPSULE_SHAPE_PROXYTYPE) verdict = BoxAndCapsule(a, b);
    else if (ta == CAPSULE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE) verdict = BoxAndCapsule(b, a);
    if (verdict != Boxes::Undecided) return verdict == Boxes::Overlap;
  }
  return GjkOverlap(a, b);
}

float BoundRadius(const btCollisionShape& shape) {
  btVector3 center;
  btScalar radius;
  shape.getBoundingSphere(center, radius);
  return static_cast<float>(center.length() + radius);
}

}  // namespace engine::physics_detail
