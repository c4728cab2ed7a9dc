/*
 * Picks a Bullet shape by collider kind and sizes it from the collider's world-space dimensions.
 * BuildShape stores the result in the ColliderState along with the scale and bounding radius that
 * belong to it, clears the dirty flag and returns the displaced shape. Mesh shapes only borrow
 * their triangles, so state.mesh holds the shared data next to the shape. CcdRadius reads the
 * collider itself and does not depend on a built shape.
 */
#include "platform/physics/detail/ShapeBuilder.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/TriggerOverlap.h"

namespace engine::physics_detail {
namespace {

// A thin box gets a thinner margin: half extents (0.5, 0.01, 0.5) give margin 0.01 instead of
// 0.03125, and a core of (0.49, 0, 0.49).
std::unique_ptr<btCollisionShape> BoxShape(const BoxCollider& box) {
  const Vec3 half = box.WorldHalfExtents();
  // Bullet's box keeps its core (half extent minus margin) and rounds it by the margin: the
  // margin may not exceed the smallest half extent.
  const float margin = std::min(kBoxMargin, std::min(half.x, std::min(half.y, half.z)));
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  shape->setMargin(margin);
  // Set the core directly: setMargin's own correction rounds.
  shape->setImplicitShapeDimensions(ToBt(half - Vec3(margin)));
  return shape;
}

std::unique_ptr<btCollisionShape> CapsuleShape(const CapsuleCollider& capsule) {
  const float radius = capsule.WorldRadius();
  // Bullet's capsule height runs between the cap centres, so both caps come off the full height:
  // height 2 and radius 0.5 leave 1. A height below the diameter is clamped to 0, which makes a
  // sphere.
  const float cylinder = std::max(capsule.WorldHeight() - 2.0f * radius, 0.0f);
  switch (capsule.Direction()) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case Axis::Y: break;
  }
  // Bullet's plain capsule stands along Y, so that direction needs no class of its own.
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> MeshShape(ColliderState& state, const MeshCollider& mesh, TriangleMeshCache& meshes) {
  // The previous shape, still held by BuildShape, points into the triangles released here. The
  // cache's own reference keeps them alive until a later WorldMade drops the entry.
  state.mesh.reset();
  if (mesh.TriangleCount() == 0) return nullptr;
  // The object's scale is baked into Bullet's copy, so the shape needs no scaling of its own.
  const Vec3 scale = mesh.GetTransform().LossyScale();
  std::vector<float> vertices;
  vertices.reserve(mesh.Positions().size() * 3);
  for (Vec3 p : mesh.Positions()) {
    const Vec3 s = p * scale;
    vertices.insert(vertices.end(), {s.x, s.y, s.z});
  }
  std::vector<int> indices(mesh.Indices().begin(), mesh.Indices().end());
  state.mesh = meshes.Get(std::move(vertices), std::move(indices));
  return state.mesh->NewShape();
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(ColliderState& state, TriangleMeshCache& meshes) {
  // Taken out before the switch, because assigning state.shape would otherwise destroy the old
  // shape on the spot.
  std::unique_ptr<btCollisionShape> old = std::move(state.shape);
  const Collider& c = state.collider;
  switch (c.Kind()) {
    case ColliderKind::Box: state.shape = BoxShape(static_cast<const BoxCollider&>(c)); break;
    case ColliderKind::Sphere:
      state.shape = std::make_unique<btSphereShape>(static_cast<const SphereCollider&>(c).WorldRadius());
      break;
    case ColliderKind::Capsule: state.shape = CapsuleShape(static_cast<const CapsuleCollider&>(c)); break;
    case ColliderKind::Mesh: state.shape = MeshShape(state, static_cast<const MeshCollider&>(c), meshes); break;
  }
  state.builtScale = c.GetTransform().LossyScale();
  // A mesh without triangles leaves the shape null, and its radius is then 0.
  state.boundRadius = state.shape ? BoundRadius(*state.shape) : 0.0f;
  state.shapeDirty = false;
  return old;
}

float CcdRadius(const ColliderState& state) {
  const Collider& c = state.collider;
  switch (c.Kind()) {
    case ColliderKind::Box: {
      const Vec3 half = static_cast<const BoxCollider&>(c).WorldHalfExtents();
      // The thinnest direction counts: half extents (0.5, 0.1, 2) give 0.1.
      return std::min(half.x, std::min(half.y, half.z));
    }
    case ColliderKind::Sphere: return static_cast<const SphereCollider&>(c).WorldRadius();
    case ColliderKind::Capsule: return static_cast<const CapsuleCollider&>(c).WorldRadius();
    case ColliderKind::Mesh: break;
  }
  // A mesh has no single radius to offer and reports 0.
  return 0.0f;
}

}  // namespace engine::physics_detail
