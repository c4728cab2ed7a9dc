/*
 * Looks up single pixels of a captured picture, tests whether it is one flat colour, and encodes
 * it as a PNG that WriteWholeFile puts on disk.
 */
#include "platform/render/PixelImage.h"

#include <algorithm>
#include <cstring>

#include "platform/render/FileWrite.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

glm::u8vec4 PixelImage::At(int x, int y) const {
  if (Empty()) return glm::u8vec4(0);
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // Rows are stored top-down while y counts up, so the row is flipped: in a picture 4 high, y = 0
  // reads stored row 3.
  const size_t row = static_cast<size_t>(height - 1 - y);
  const uint8_t* p = &rgba[(row * width + x) * 4];
  return glm::u8vec4(p[0], p[1], p[2], p[3]);
}

bool PixelImage::IsUniform() const {
  // Under 8 bytes there is no second pixel to compare, and &rgba[0] is not formed on an empty
  // vector.
  if (rgba.size() < 8) return true;
  for (size_t i = 4; i < rgba.size(); i += 4)
    if (std::memcmp(&rgba[i], &rgba[0], 4) != 0) return false;
  return true;
}

bool PixelImage::WritePng(const std::string& path, std::string* error) const {
  if (Empty()) {
    if (error) *error = "there is no picture to write";
    return false;
  }
  // Encoded in memory first, so that the file is written (and each write checked) in one place.
  std::vector<uint8_t> png;
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
    if (error) *error = "cannot encode the picture as PNG";
    return false;
  }
  return WriteWholeFile(path, png.data(), png.size(), error);
}

}  // namespace engine
