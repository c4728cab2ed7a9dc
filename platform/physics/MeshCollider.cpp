/*
 * Keeps a triangle list that is checked once, when it is set, so that the bounds code can index
 * positions without checking again.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

bool IsFinite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices) {
  positions_ = std::move(positions);
  indices_.clear();
  indices_.reserve(indices.size() - indices.size() % 3);
  size_t dropped = 0;
  const size_t count = positions_.size();
  // Seven indices give triangles at 0 and 3; index 6 is left over and only counted for the
  // warning.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // The range tests must come first: they stop the finite tests from reading past the positions.
    if (a >= count || b >= count || c >= count || !IsFinite(positions_[a]) || !IsFinite(positions_[b]) ||
        !IsFinite(positions_[c])) {
      ++dropped;
      continue;
    }
    indices_.insert(indices_.end(), {a, b, c});
  }
  if (dropped > 0 || indices.size() % 3 != 0)
    LogWarning("physics: a mesh collider dropped {} triangle(s) with a bad index or position and {} trailing index(es)",
               dropped, indices.size() % 3);
  ShapeChanged();
}

Bounds MeshCollider::ComputeWorldBounds() const {
  const Transform& t = GetTransform();
  // With no triangles the loop below would return an inside-out infinite box, so the bounds shrink
  // to the centre point.
  if (indices_.empty()) {
    const Vec3 c = WorldCenter();
    return {c, c};
  }
  Vec3 lo(INFINITY), hi(-INFINITY);
  // Goes through the indices, not the positions, so a vertex that no kept triangle uses cannot
  // stretch the box.
  for (uint32_t i : indices_) {
    const Vec3 p = t.TransformPoint(positions_[i] + Center());
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi};
}

}  // namespace engine
