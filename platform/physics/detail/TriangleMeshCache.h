#pragma once
// Internal: what Bullet derives from a mesh collider's triangles, made once per distinct mesh and
// shared. A road's segments come back at every load with the same triangles; building their
// bounding-volume tree and inner-edge map again each time was a third of a reload's physics.
// Only data that never changes after it is made is shared: every collider still gets a fresh
// Bullet shape of its own over it.
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::physics_detail {

// One mesh as Bullet reads it: the triangles with the object's scale baked in, their tree (held
// by a first shape built over them, which nothing collides with) and which edges are inner ones.
struct SharedTriangles {
  SharedTriangles(std::vector<float> vertices, std::vector<int> indices);
  ~SharedTriangles();
  SharedTriangles(const SharedTriangles&) = delete;
  SharedTriangles& operator=(const SharedTriangles&) = delete;

  // A fresh shape over the shared data, the same as one built from the triangles alone.
  std::unique_ptr<btBvhTriangleMeshShape> NewShape() const;

  const std::vector<float> vertices;
  const std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> first;
  std::unique_ptr<btTriangleInfoMap> edges;
};

// An engine service. Meshes are kept while a collider uses them and for a few worlds after the
// last use (a replay or the next level builds most of the same segments again, perhaps after a
// chest room or a loading screen); older ones go when a world is made, so memory follows what
// the last loads used.
class TriangleMeshCache {
 public:
  static constexpr uint64_t kKeptWorlds = 4;

  std::shared_ptr<const SharedTriangles> Get(std::vector<float> vertices, std::vector<int> indices);
  // A new world: meshes no collider uses and none asked for in the last kKeptWorlds worlds go.
  void WorldMade();

  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const SharedTriangles> triangles;
    uint64_t lastUsed = 0;  // the world count when last asked for
  };
  std::unordered_multimap<size_t, Entry> entries_;  // by a hash of the triangles
  uint64_t worlds_ = 0;
};

}  // namespace engine::physics_detail
