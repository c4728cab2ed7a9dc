#pragma once
#include "platform/render/PixelImage.h"

namespace engine {

// A framebuffer of colour and depth to draw a frame into and read it back: screenshots and
// the tests' pixel probes read what was drawn here, never the window's own buffer, whose
// contents after a swap are undefined.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Makes it current for drawing at this size (re-made when the size changes).
  bool Bind(int width, int height);
  // Reads it back: pack alignment 1, rows flipped to top-down.
  PixelImage Read() const;
  // Copies it onto the window's framebuffer, so what was captured is also what is shown.
  void BlitToWindow() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();
  unsigned int framebuffer_ = 0;
  unsigned int color_ = 0;
  unsigned int depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
