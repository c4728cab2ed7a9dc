#pragma once
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/window/GlProfile.h"

namespace engine {

class Scene;

// Draws one frame of a scene with the current GL context: its 3D world through its camera,
// then its canvases on top. Made after the context, used on its thread.
class FrameRenderer {
 public:
  FrameRenderer();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Bakes (or reuses) the font atlas and builds the shaders. False with the reason in *error.
  bool Init(GlProfile profile, std::string* error);
  GlProfile Profile() const;

  // Onto the window's framebuffer, `size` drawable pixels. A null scene clears to black.
  void Draw(Scene* scene, Vec2 size);
  // Into an offscreen framebuffer, read back as a picture, and shown in the window as well.
  PixelImage DrawAndCapture(Scene* scene, Vec2 size);

  // What the last frame drew (tests, the --stats line).
  int LastMeshCount() const;
  int LastCanvasItemCount() const;

 private:
  void DrawInto(Scene* scene, Vec2 size);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
