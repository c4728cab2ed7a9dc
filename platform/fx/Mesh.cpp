/*
 * Builds, joins and checks triangle meshes, and keeps the identity the renderer caches them by. A
 * new or copied mesh takes a fresh id, while assignment and Append keep the id and raise the
 * revision. The Add methods leave the revision alone, so a mesh that is already uploaded needs
 * MarkChanged after them.
 */
#include "platform/fx/Mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// A copy is a different mesh to the renderer: editing it must not touch the original's upload.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions), normals(other.normals), colors(other.colors), indices(other.indices),
      id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this != &other) {
    positions = other.positions;
    normals = other.normals;
    colors = other.colors;
    indices = other.indices;
    MarkChanged();
  }
  return *this;
}

bool Mesh::IsValid() const {
  if (normals.size() != positions.size()) return false;
  if (!colors.empty() && colors.size() != positions.size()) return false;
  if (indices.size() % 3 != 0) return false;
  return std::all_of(indices.begin(), indices.end(), [&](uint32_t i) { return i < positions.size(); });
}

MeshBounds Mesh::ComputeBounds() const {
  if (positions.empty()) return {};
  // Starts from a real vertex: a zero box would pull in the origin, turning x from 5 to 7 into 0
  // to 7.
  MeshBounds b{positions[0], positions[0]};
  for (const Vec3& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

// Adds no colour, so on a coloured mesh the caller must push one too or IsValid fails.
uint32_t Mesh::AddVertex(Vec3 position, Vec3 normal) {
  positions.push_back(position);
  normals.push_back(normal);
  return static_cast<uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  const uint32_t ia = AddVertex(a, normal), ib = AddVertex(b, normal), ic = AddVertex(c, normal),
                 id = AddVertex(d, normal);
  // With a (0,0,0), b (1,0,0), c (1,1,0) the cross product is +z: a +z normal keeps the order, a
  // -z one swaps it.
  if (glm::dot(glm::cross(b - a, c - a), normal) >= 0.0f) {
    AddTriangle(ia, ib, ic);
    AddTriangle(ia, ic, id);
  } else {
    AddTriangle(ia, ic, ib);
    AddTriangle(ia, id, ic);
  }
}

void Mesh::Append(const Mesh& other) {
  const uint32_t base = static_cast<uint32_t>(positions.size());
  const bool hadColors = !colors.empty() || !other.colors.empty();
  if (hadColors) {
    // White leaves the material colour unchanged. This must run before positions grow, as it pads
    // only the old vertices.
    colors.resize(positions.size(), Vec4(1.0f));
    if (other.colors.empty())
      colors.insert(colors.end(), other.positions.size(), Vec4(1.0f));
    else
      colors.insert(colors.end(), other.colors.begin(), other.colors.end());
  }
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  // With 4 vertices already here, index 2 becomes 6.
  for (uint32_t i : other.indices) indices.push_back(base + i);
  MarkChanged();
}

}  // namespace engine
