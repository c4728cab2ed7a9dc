#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/fx/Mesh.h"

namespace engine {

// The meshes uploaded to the GPU, by mesh id. A mesh is uploaded when first drawn and again
// when its revision changes; uploads of meshes that no longer exist are freed by Sweep().
// Each mesh's vertex array also takes per-instance attributes (locations 3 to 11, see the mesh
// shader), which the drawer points at its instance buffer before each draw.
class GpuMeshCache {
 public:
  struct Entry {
    unsigned int vao = 0;
    unsigned int vertexBuffer = 0;
    unsigned int colorBuffer = 0;
    unsigned int indexBuffer = 0;
    int indexCount = 0;
    uint64_t revision = 0;
    MeshBounds bounds;
    std::weak_ptr<const Mesh> mesh;
  };

  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // The upload of a mesh, made or refreshed as needed; nullptr for an empty or broken mesh.
  const Entry* Get(const std::shared_ptr<const Mesh>& mesh);
  void Sweep();
  size_t Size() const { return entries_.size(); }

  static constexpr int kFirstInstanceAttribute = 3;
  static constexpr int kLastInstanceAttribute = 11;

 private:
  static void Upload(Entry& entry, const Mesh& mesh);
  static void Free(Entry& entry);
  std::unordered_map<uint64_t, Entry> entries_;  // looked up by id only, never iterated for output
};

}  // namespace engine
