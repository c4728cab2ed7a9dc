#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// A static triangle mesh for walkable surfaces that bend (road segments). Positions are in the
// object's local space, offset by Center(); every three indices make a triangle. A mesh is
// one-sided data but collides from both sides. It is never a trigger and never part of a body:
// such a mesh stays out of the world and says so in the log.
class MeshCollider final : public Collider {
 public:
  MeshCollider() : Collider(ColliderKind::Mesh) {}

  // Triangles with an index out of range are dropped (with a warning), as is a trailing
  // incomplete triangle.
  void SetMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices);
  const std::vector<Vec3>& Positions() const { return positions_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

 protected:
  Bounds ComputeWorldBounds() const override;

 private:
  std::vector<Vec3> positions_;
  std::vector<uint32_t> indices_;  // only whole, valid triangles
};

}  // namespace engine
