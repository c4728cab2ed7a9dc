#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

// An RGBA picture, 8 bits a channel, rows from the top down (as an image file stores them),
// with pixel lookups in the engine's screen coordinates (origin bottom-left, y up).
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0; }
  // The pixel at screen position (x, y), y up; clamped to the picture.
  glm::u8vec4 At(int x, int y) const;
  // True when every pixel has the same colour.
  bool IsUniform() const;
  // Writes a PNG. False, with the reason in *error, when it cannot be written.
  bool WritePng(const std::string& path, std::string* error) const;
};

}  // namespace engine
