/*
 * Keeps mesh geometry in GL buffers so that it is sent again only after a change. Get finds or
 * makes the entry for a mesh id and lets Upload fill it when it is new or its revision differs. An
 * entry holds its mesh weakly, so the cache does not keep a mesh alive, and Sweep can tell when
 * the owners are gone. Sweep and the destructor delete GL objects and so need the context to be
 * current.
 */
#include "platform/render/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, entry] : entries_) Free(entry);
}

void GpuMeshCache::Free(Entry& e) {
  if (e.vao) glDeleteVertexArrays(1, &e.vao);
  const GLuint buffers[3] = {e.vertexBuffer, e.colorBuffer, e.indexBuffer};
  for (GLuint b : buffers)
    if (b) glDeleteBuffers(1, &b);
  // Blanking the names makes a second Free of the same entry do nothing.
  e = Entry{};
}

void GpuMeshCache::Upload(Entry& e, const Mesh& mesh) {
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vertexBuffer);
    glGenBuffers(1, &e.indexBuffer);
  }
  // The attribute pointers and the index buffer binding below are recorded in this vertex array,
  // so it must be bound first.
  glBindVertexArray(e.vao);
  std::vector<float> interleaved;
  interleaved.reserve(mesh.positions.size() * 6);
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec3 p = mesh.positions[i], n = mesh.normals[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  // A vertex is 6 floats, 24 bytes, with its normal 12 bytes in.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  if (!mesh.colors.empty()) {
    if (!e.colorBuffer) glGenBuffers(1, &e.colorBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, e.colorBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.colors.size() * sizeof(Vec4)), mesh.colors.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), nullptr);
  } else {
    // Without colours the attribute reads its constant value: white (set once per draw pass).
    glDisableVertexAttribArray(2);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
  for (int a = kFirstInstanceAttribute; a <= kLastInstanceAttribute; ++a) {
    glEnableVertexAttribArray(a);
    // A divisor of 1 steps these attributes once per instance instead of once per vertex.
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  e.indexCount = static_cast<int>(mesh.indices.size());
  e.revision = mesh.Revision();
  e.bounds = mesh.ComputeBounds();
}

const GpuMeshCache::Entry* GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh || mesh->Empty() || !mesh->IsValid()) return nullptr;
  Entry& e = entries_[mesh->Id()];
  // An entry that operator[] has just made has an index count of 0.
  if (e.indexCount == 0 || e.revision != mesh->Revision()) {
    Upload(e, *mesh);
    e.mesh = mesh;
  }
  // The pointer stays good while other meshes are added, as unordered_map does not move its
  // elements, but not past a Sweep that erases this entry.
  return &e;
}

void GpuMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
