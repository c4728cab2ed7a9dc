#pragma once
#include <memory>

#include "platform/fx/Mesh.h"
#include "platform/fx/PrimitiveType.h"

namespace engine {

// The shared mesh of a primitive, built once per process; nullptr for PrimitiveType::None.
const std::shared_ptr<const Mesh>& PrimitiveMesh(PrimitiveType type);

// The builders behind it, for meshes that need other proportions.
Mesh BuildBoxMesh(Vec3 size);
Mesh BuildSphereMesh(float radius, int segments, int rings);
// A capsule along +Y: total height includes both caps (a height under 2 * radius is a sphere).
Mesh BuildCapsuleMesh(float radius, float height, int segments, int capRings);
Mesh BuildCylinderMesh(float radius, float height, int segments);
Mesh BuildPlaneMesh(float width, float depth);

}  // namespace engine
