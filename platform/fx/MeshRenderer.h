#pragma once
#include <memory>
#include <vector>

#include "platform/fx/Mesh.h"
#include "platform/fx/PrimitiveType.h"
#include "platform/fx/Renderer.h"

namespace engine {

// Draws one shape at its object's transform: a primitive, a mesh of its own, or a strip along
// points (a rope's strand), in its material's colour.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType primitive) : primitive_(primitive) {}
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh) : mesh_(std::move(mesh)) {}

  PrimitiveType Primitive() const { return primitive_; }
  // Draws a primitive; drops a mesh set before.
  void SetPrimitive(PrimitiveType primitive);
  // Draws a mesh of its own (shared pointer: several renderers may draw one road mesh).
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  // The mesh that is drawn: the own mesh, else the primitive's, else nullptr.
  const std::shared_ptr<const Mesh>& GetMesh() const;

  // A strip facing the camera through world-space points, `width` across. While it holds two
  // or more points it is drawn instead of the mesh; the rope sets it each frame.
  void SetStrip(std::vector<Vec3> worldPoints, float width);
  void ClearStrip() { strip_.clear(); }
  const std::vector<Vec3>& StripPoints() const { return strip_; }
  float StripWidth() const { return stripWidth_; }
  bool DrawsStrip() const { return strip_.size() >= 2; }

 private:
  PrimitiveType primitive_ = PrimitiveType::None;
  std::shared_ptr<const Mesh> mesh_;
  std::vector<Vec3> strip_;
  float stripWidth_ = 0.1f;
};

}  // namespace engine
