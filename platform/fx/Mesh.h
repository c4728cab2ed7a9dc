#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

// An axis-aligned box around a mesh, in the mesh's own space (or another, as the caller says).
struct MeshBounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

// Triangles to draw: positions with normals, optional per-vertex colours that multiply the
// material colour, and indices in threes. The front of a triangle is the side its normal
// points to: (b - a) x (c - a) points along the outward normal.
//
// The renderer keeps the uploaded copy by Id() and uploads again when Revision() changes, so
// code that edits a mesh in place (a rope rebuilding its strand) calls MarkChanged().
class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&&) noexcept = default;
  Mesh& operator=(Mesh&&) noexcept = default;

  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec4> colors;  // empty, or one per position
  std::vector<uint32_t> indices;

  uint64_t Id() const { return id_; }
  uint64_t Revision() const { return revision_; }
  void MarkChanged() { ++revision_; }

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  bool Empty() const { return indices.empty(); }
  // Same-sized attribute arrays and every index in range.
  bool IsValid() const;
  MeshBounds ComputeBounds() const;

  // Appends a vertex and returns its index.
  uint32_t AddVertex(Vec3 position, Vec3 normal);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // A flat quad a-b-c-d (in order around its edge), turned so its front faces `normal`.
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal);
  // Appends another mesh's triangles.
  void Append(const Mesh& other);

 private:
  uint64_t id_;
  uint64_t revision_ = 1;
};

}  // namespace engine
