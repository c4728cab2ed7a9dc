/*
 * Builds Bullet's data for a triangle mesh once per distinct content and lets many shapes borrow
 * it. Get finds candidates by hash, confirms them by comparing bytes and builds a SharedTriangles
 * on a miss; NewShape then makes a light shape over its tree and edge map. WorldMade advances a
 * counter that stamps entries on each Get and ages out those nobody else holds.
 */
#include "platform/physics/detail/TriangleMeshCache.h"

#include <iterator>
#include <string_view>

#include "platform/physics/detail/MeshEdges.h"

namespace engine::physics_detail {
namespace {

// A view into the vector's own memory, valid only while the vector is unchanged. Comparing bytes
// treats 0.0 and -0.0 as different, which costs a second entry but never merges unequal meshes.
template <class T>
std::string_view Bytes(const std::vector<T>& v) {
  return {reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T)};
}

size_t HashOf(const std::vector<float>& vertices, const std::vector<int>& indices) {
  const size_t a = std::hash<std::string_view>{}(Bytes(vertices));
  const size_t b = std::hash<std::string_view>{}(Bytes(indices));
  return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

}  // namespace

// Bullet keeps pointers to the arrays, so it is given the members' storage, not the moved-from
// parameters. Twelve floats and six indices make 4 vertices and 2 triangles.
SharedTriangles::SharedTriangles(std::vector<float> v, std::vector<int> i) : vertices(std::move(v)), indices(std::move(i)) {
  // Bullet's interface takes the arrays as writable; it only reads them.
  array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices.size() / 3), const_cast<int*>(indices.data()), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices.size() / 3), const_cast<float*>(vertices.data()), static_cast<int>(3 * sizeof(float)));
  first = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
  edges = RecordInnerEdges(*first);
  // The bounds Bullet found for the first shape, handed to every later one instead of a walk
  // over all the triangles.
  array->setPremadeAabb(first->getLocalAabbMin(), first->getLocalAabbMax());
}

SharedTriangles::~SharedTriangles() = default;

// The shape owns neither the triangles, the tree nor the edge map, so whoever holds it must also
// hold this object, as MeshShape does through state.mesh.
std::unique_ptr<btBvhTriangleMeshShape> SharedTriangles::NewShape() const {
  auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, /*buildBvh=*/false);
  shape->setOptimizedBvh(first->getOptimizedBvh());
  shape->setTriangleInfoMap(edges.get());
  return shape;
}

std::shared_ptr<const SharedTriangles> TriangleMeshCache::Get(std::vector<float> vertices, std::vector<int> indices) {
  const size_t hash = HashOf(vertices, indices);
  auto [from, to] = entries_.equal_range(hash);
  // Different meshes can share a hash, so each candidate's content is compared.
  for (auto it = from; it != to; ++it) {
    const SharedTriangles& t = *it->second.triangles;
    if (Bytes(t.vertices) == Bytes(vertices) && Bytes(t.indices) == Bytes(indices)) {  // bit for bit
      it->second.lastUsed = worlds_;
      return it->second.triangles;
    }
  }
  auto made = std::make_shared<const SharedTriangles>(std::move(vertices), std::move(indices));
  entries_.emplace(hash, Entry{made, worlds_});
  return made;
}

void TriangleMeshCache::WorldMade() {
  ++worlds_;
  std::erase_if(entries_, [this](const auto& e) {
    // A use count of 1 means only the cache holds the mesh. Last asked for at count 3, it survives
    // through 7 and goes when the count reaches 8. Holding a mesh does not refresh its stamp; only
    // Get does.
    return e.second.triangles.use_count() == 1 && e.second.lastUsed + kKeptWorlds < worlds_;
  });
}

}  // namespace engine::physics_detail
