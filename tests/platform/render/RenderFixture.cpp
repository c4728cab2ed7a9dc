/*
 * Builds the hidden window, GL context and renderer that the pixel tests share, and takes the
 * pictures they check. A fixture that could not be set up has no renderer and keeps the reason in
 * error, so a test asks Ok() before it captures. Scenes are built between setup and capture.
 */
#include "tests/platform/render/RenderFixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/camera/Camera.h"
#include "platform/fx/RenderSettings.h"
#include "platform/input/Input.h"

namespace rendertest {

using namespace engine;

GlFixture::GlFixture(GlProfile profile, int w, int h) : width(w), height(h) {
  WindowOptions options;
  options.width = w;
  options.height = h;
  options.profile = profile;
  options.hidden = true;
  options.vsync = false;
  options.allowOffscreen = true;
  window = Window::Open(options, &error);
  if (!window) return;
  auto r = std::make_unique<FrameRenderer>();
  // The renderer is kept only once Init has succeeded, because Ok() takes a renderer that is there
  // as the sign that everything works.
  if (!r->Init(profile, &error)) return;
  renderer = std::move(r);
  Input::Get().SetScreenSize(w, h);
}

GlFixture::~GlFixture() {
  // GL objects go while their context is still there.
  renderer.reset();
  window.reset();
}

PixelImage GlFixture::Capture() {
  engine.RunFrame(1.0 / 60.0);
  return renderer->DrawAndCapture(&scene, Vec2(static_cast<float>(width), static_cast<float>(height)));
}

void AddProbeCamera(Scene& scene, Vec3 sky) {
  RenderSettings& look = RenderSettings::Of(scene);
  look.skyTop = look.skyHorizon = look.groundColor = sky;
  GameObject* camera = scene.CreateObject("Camera");
  camera->GetTransform().SetPosition(Vec3(0.0f, 0.0f, -5.0f));
  camera->AddComponent<Camera>();
}

void KeepForInspection(const PixelImage& image, const std::string& name) {
  const char* dir = std::getenv("LIMBRUSH_TEST_SCREENSHOTS");
  // Unset and empty both mean that no pictures are kept.
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  image.WritePng((std::filesystem::path(dir) / (name + ".png")).string(), nullptr);
}

std::string ProfileName(GlProfile profile) { return profile == GlProfile::ES ? "ES" : "Core"; }

}  // namespace rendertest
