#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace engine {

// A vertex buffer refilled every frame (strips, billboards, glyphs, sprites) with one layout:
// floats per vertex split into attributes of the given sizes, drawn as triangles by index.
class StreamBuffer {
 public:
  StreamBuffer() = default;
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  // attributeSizes: floats of attribute 0, 1, ... (e.g. {3, 3, 4}).
  void Create(std::initializer_list<int> attributeSizes);
  // Uploads vertices (floatsPerVertex floats each) and indices, and binds the vertex array.
  void Fill(const float* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount);
  void Draw(size_t indexCount) const;
  // indexCount indices from the first'th.
  void DrawRange(size_t first, size_t indexCount) const;
  void Bind() const;

 private:
  unsigned int vao_ = 0;
  unsigned int vertexBuffer_ = 0;
  unsigned int indexBuffer_ = 0;
  int floatsPerVertex_ = 0;
  size_t vertexCapacity_ = 0;  // bytes; storage only grows, so a frame allocates nothing
  size_t indexCapacity_ = 0;
};

}  // namespace engine
