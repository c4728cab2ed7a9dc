/*
 * Streams interleaved float vertices and 32-bit indices to OpenGL through one vertex array, which
 * remembers the attribute layout and the index buffer. Create comes first and needs a current GL
 * context. Fill leaves the vertex array bound, and Draw and DrawRange bind nothing themselves, so
 * they must follow a Fill or a Bind.
 */
#include "platform/render/StreamBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

// The names stay 0 until Create, so a buffer that was never created makes no GL calls here.
StreamBuffer::~StreamBuffer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void StreamBuffer::Create(std::initializer_list<int> attributeSizes) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  floatsPerVertex_ = 0;
  for (int s : attributeSizes) floatsPerVertex_ += s;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The index buffer binding is stored in the bound vertex array, so this must come after
  // glBindVertexArray.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  int offset = 0, location = 0;
  for (int s : attributeSizes) {
    glEnableVertexAttribArray(location);
    // Stride and offsets are in bytes: for {3, 2} the stride is 20 and attribute 1 starts at 12.
    glVertexAttribPointer(location, s, GL_FLOAT, GL_FALSE, floatsPerVertex_ * static_cast<int>(sizeof(float)),
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(offset) * sizeof(float)));
    offset += s;
    ++location;
  }
  glBindVertexArray(0);
}

void StreamBuffer::Bind() const { glBindVertexArray(vao_); }

void StreamBuffer::Fill(const float* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount) {
  glBindVertexArray(vao_);
  const size_t vertexBytes = vertexCount * floatsPerVertex_ * sizeof(float);
  const size_t indexBytes = indexCount * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // New storage only when it must grow: reallocating every frame costs a software renderer
  // fresh pages each time.
  if (vertexBytes > vertexCapacity_) {
    // At least doubling keeps reallocations rare: from 1000 bytes, a need of 1200 gives 2000, and
    // one of 5000 gives 5000.
    vertexCapacity_ = std::max(vertexBytes, 2 * vertexCapacity_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices);
  if (indexBytes > indexCapacity_) {
    indexCapacity_ = std::max(indexBytes, 2 * indexCapacity_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices);
}

void StreamBuffer::Draw(size_t indexCount) const {
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
}

// With an index buffer bound, the pointer argument is a byte offset into it: first = 6 becomes 24.
void StreamBuffer::DrawRange(size_t first, size_t indexCount) const {
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first * sizeof(uint32_t)));
}

}  // namespace engine
