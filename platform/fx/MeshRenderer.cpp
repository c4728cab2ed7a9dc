/*
 * Chooses the shape to draw: an own mesh wins over the primitive, so SetPrimitive drops it, and
 * SetMesh with null goes back to the primitive.
 */
#include "platform/fx/MeshRenderer.h"

#include "platform/fx/PrimitiveMeshes.h"

namespace engine {

void MeshRenderer::SetPrimitive(PrimitiveType primitive) {
  primitive_ = primitive;
  mesh_.reset();
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

const std::shared_ptr<const Mesh>& MeshRenderer::GetMesh() const {
  return mesh_ ? mesh_ : PrimitiveMesh(primitive_);
}

void MeshRenderer::SetStrip(std::vector<Vec3> worldPoints, float width) {
  strip_ = std::move(worldPoints);
  stripWidth_ = width;
}

}  // namespace engine
