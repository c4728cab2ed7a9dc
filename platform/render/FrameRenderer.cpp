/*
 * Runs a frame in two passes over whichever framebuffer is bound: the scene's 3D world, then the
 * canvas items on top. Draw binds the window and DrawAndCapture binds the offscreen target, and
 * both then go through DrawInto. Init has to succeed before either of them, since it builds the
 * shaders and hands the same text drawer to both passes.
 */
#include "platform/render/FrameRenderer.h"

#include <epoxy/gl.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/CanvasDraw.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SceneDraw.h"
#include "platform/render/TextDraw.h"
#include "platform/ui/Ui.h"

namespace engine {

// The scene drawer keeps a pointer to text, so text is declared first and is destroyed after it.
struct FrameRenderer::Impl {
  GlProfile profile = GlProfile::Core;
  TextDraw text;
  SceneDraw scene;
  CanvasDraw canvas;
  OffscreenTarget capture;
};

FrameRenderer::FrameRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr can only delete Impl where its full type is known.
FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::Init(GlProfile profile, std::string* error) {
  impl_->profile = profile;
  std::string reason;
  std::shared_ptr<const FontAtlas> atlas = FontAtlas::Shared(&reason);
  if (!atlas) {
    if (error) *error = "no font: " + reason;
    return false;
  }
  // Evaluation stops at the first Init that fails, so the reason is that one's.
  if (!impl_->text.Init(profile, atlas, &reason) || !impl_->scene.Init(profile, &impl_->text, &reason) ||
      !impl_->canvas.Init(profile, &impl_->text, &reason)) {
    if (error) *error = std::string("the ") + GlProfileName(profile) + " shaders do not build: " + reason;
    return false;
  }
  return true;
}

GlProfile FrameRenderer::Profile() const { return impl_->profile; }

void FrameRenderer::DrawInto(Scene* scene, Vec2 size) {
  glViewport(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
  // glClear obeys the scissor box and the write masks, so state left by earlier drawing would clip
  // or block the clears below.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (!scene) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  impl_->scene.Draw(*scene, size);
  // The canvas service exists once a canvas was made; without one there is nothing to draw.
  if (Ui* ui = Engine::Exists() ? Engine::Get().FindService<Ui>() : nullptr)
    impl_->canvas.Draw(ui->CollectDrawList(*scene), size);
}

void FrameRenderer::Draw(Scene* scene, Vec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  DrawInto(scene, size);
}

PixelImage FrameRenderer::DrawAndCapture(Scene* scene, Vec2 size) {
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (!impl_->capture.Bind(w, h)) return {};
  DrawInto(scene, size);
  // Read comes before the copy to the window, which leaves the window's framebuffer bound.
  PixelImage image = impl_->capture.Read();
  impl_->capture.BlitToWindow();
  return image;
}

int FrameRenderer::LastMeshCount() const { return impl_->scene.LastCounts().meshes; }
int FrameRenderer::LastCanvasItemCount() const { return impl_->canvas.LastItemCount(); }

}  // namespace engine
