#pragma once
// Internal: Bullet shapes for colliders, from their sizes and their object's scale.
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/TriangleMeshCache.h"

namespace engine::physics_detail {

inline constexpr float kMinSize = 1e-3f;
// A power of two, so an axis-aligned box's core (half extent minus margin) is exact and trigger
// overlap at exactly the touching distance is decided exactly.
inline constexpr float kBoxMargin = 1.0f / 32.0f;


// Replaces state.shape with one built from the collider as it is now, and hands back the old
// one: Bullet objects may still point at it until the caller has given them the new one. A mesh
// without triangles gets no shape; a mesh's triangles come from `meshes`.
[[nodiscard]] std::unique_ptr<btCollisionShape> BuildShape(ColliderState& state, TriangleMeshCache& meshes);
// The radius continuous collision works with: the sphere's or capsule's radius, the box's
// smallest half extent.
float CcdRadius(const ColliderState& state);

}  // namespace engine::physics_detail
