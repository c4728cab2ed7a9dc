#pragma once
// Internal: smooth sliding over a triangle mesh's inner edges.
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

#include <memory>

namespace engine::physics_detail {

// A body sliding over a mesh meets the edges between its triangles and Bullet answers them with
// edge normals: the body hops at every edge of a flat road. Bullet's internal edge utility
// corrects such contacts to the surface normal; this records the mesh's edges for it.
std::unique_ptr<btTriangleInfoMap> RecordInnerEdges(btBvhTriangleMeshShape& mesh);

// Installs the contact callback that applies the correction (once per process; it acts only on
// objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which mesh colliders are).
void InstallEdgeCorrection();

}  // namespace engine::physics_detail
