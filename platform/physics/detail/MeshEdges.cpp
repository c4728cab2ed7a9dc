#include "platform/physics/detail/MeshEdges.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace engine::physics_detail {
namespace {

// The mesh is always the manifold's second object. Double-sided: content may wind a road's
// triangles either way.
bool CorrectEdgeContact(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int /*part0*/,
                        int /*index0*/, const btCollisionObjectWrapper* wrap1, int part1, int index1) {
  btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1,
                               BT_TRIANGLE_CONVEX_DOUBLE_SIDED | BT_TRIANGLE_CONCAVE_DOUBLE_SIDED);
  return true;
}

}  // namespace

std::unique_ptr<btTriangleInfoMap> RecordInnerEdges(btBvhTriangleMeshShape& mesh) {
  auto edges = std::make_unique<btTriangleInfoMap>();
  btGenerateInternalEdgeInfo(&mesh, edges.get());  // also hands the map to the shape
  return edges;
}

void InstallEdgeCorrection() { gContactAddedCallback = &CorrectEdgeContact; }

}  // namespace engine::physics_detail
