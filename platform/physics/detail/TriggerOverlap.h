#pragma once
// Internal: the trigger overlap test, outside Bullet's narrowphase.
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

// A convex shape where it is, with the radius of a sphere about its frame that holds it whole.
struct PlacedShape {
  const btConvexShape& shape;
  const btTransform& pose;
  float boundRadius;
};

// GJK on the shapes' cores, which ignores collision margins: the shapes overlap when the cores
// penetrate, lie within the sum of the margins, or GJK fails (it fails only for shapes that as
// good as touch). For spheres and capsules the margin is the radius, so this is exact for them;
// for axis-aligned boxes it is exact too, since their cores are boxes. Shortcuts that give the
// same answers come first: bounding spheres apart, one shape's centre inside a box's core, for
// two boxes their separating axes, and for a box and a capsule the segment's distance from the
// box's core, each where the answer is clear of the edge.
bool ConvexOverlap(const PlacedShape& a, const PlacedShape& b);
// The same decided by GJK alone, without the shortcuts.
bool GjkOverlap(const PlacedShape& a, const PlacedShape& b);

// The radius PlacedShape wants for a shape.
float BoundRadius(const btCollisionShape& shape);

}  // namespace engine::physics_detail
