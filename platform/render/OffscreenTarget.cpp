/*
 * Owns a framebuffer with colour and depth renderbuffers and moves its pixels to memory or to the
 * window. Bind creates the objects at first use and keeps them until the size changes; drawing
 * then lands in them until another framebuffer is bound. Read and BlitToWindow work on the last
 * size bound and do nothing without a framebuffer.
 */
#include "platform/render/OffscreenTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

OffscreenTarget::~OffscreenTarget() { Release(); }

void OffscreenTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // A zero framebuffer name is what the other methods take as "not made yet", and it lets Release
  // run twice.
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool OffscreenTarget::Bind(int width, int height) {
  // A size of 0 by 0 becomes 1 by 1, because an attachment without pixels would leave the
  // framebuffer incomplete.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (framebuffer_ && (width != width_ || height != height_)) Release();
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      LogError("the capture framebuffer is incomplete (status 0x{:x})", status);
      // Goes back to the window's framebuffer, so later drawing does not aim at the one being
      // deleted.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      return false;
    }
    width_ = width;
    height_ = height;
  }
  // When the target is reused, this is the only bind that happens.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

PixelImage OffscreenTarget::Read() const {
  PixelImage image;
  if (!framebuffer_) return image;
  image.width = width_;
  image.height = height_;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL reads from the bottom row up; pictures are stored from the top.
  image.rgba.resize(bottomUp.size());
  // Rows are tightly packed at 4 bytes a pixel. With a height of 3, picture row 0 is copied from
  // row 2 of the data read.
  const size_t stride = static_cast<size_t>(width_) * 4;
  for (int row = 0; row < height_; ++row)
    std::copy_n(&bottomUp[static_cast<size_t>(height_ - 1 - row) * stride], stride, &image.rgba[static_cast<size_t>(row) * stride]);
  return image;
}

void OffscreenTarget::BlitToWindow() const {
  if (!framebuffer_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Both rectangles have the same size, so pixels are copied one to one; depth is not copied.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
