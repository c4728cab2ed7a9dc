#pragma once
// A hidden window with a GL context of either profile, an engine with one scene, and the
// renderer: for pixel probes of what a frame draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/PrimitiveObject.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/window/Window.h"

namespace rendertest {

struct GlFixture {
  explicit GlFixture(engine::GlProfile profile, int width = 540, int height = 960);
  ~GlFixture();

  bool Ok() const { return renderer != nullptr; }
  // Runs one frame (layout and the rest of the frame loop), then draws it and reads it back.
  engine::PixelImage Capture();

  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("probe", 0);
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::FrameRenderer> renderer;
  std::string error;
  int width;
  int height;
};

// Camera at (0, 0, -5) looking along +Z; the sky, fog colour and ground all one colour.
void AddProbeCamera(engine::Scene& scene, engine::Vec3 skyColor);

inline bool Reddish(glm::u8vec4 p) { return p.r > 120 && p.g < 70 && p.b < 70; }
inline bool Bluish(glm::u8vec4 p) { return p.b > 200 && p.r < 40 && p.g < 40; }
inline std::string Px(glm::u8vec4 p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " + std::to_string(p.a) + ")";
}
inline int Luma(glm::u8vec4 p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; }

// With LIMBRUSH_TEST_SCREENSHOTS set to a folder, keeps a copy of a picture there to look at.
void KeepForInspection(const engine::PixelImage& image, const std::string& name);

std::string ProfileName(engine::GlProfile profile);

// A probe test run in both GL profiles: the fixture made fresh for each case, and coloured
// primitives placed in its scene.
class ProbeTestBase : public ::testing::TestWithParam<engine::GlProfile> {
 public:
  void SetUp() override {
    f = std::make_unique<GlFixture>(GetParam());
    ASSERT_TRUE(f->Ok()) << f->error;
  }
  void TearDown() override { f.reset(); }
  engine::Scene& S() { return f->scene; }
  engine::GameObject* Thing(engine::PrimitiveType type, engine::Vec3 at, engine::Vec4 color,
                            engine::Vec3 scale = engine::Vec3(1.0f)) {
    engine::GameObject* o = engine::CreatePrimitive(S(), type);
    o->GetTransform().SetPosition(at);
    o->GetTransform().SetLocalScale(scale);
    o->GetComponent<engine::MeshRenderer>()->GetMaterial()->SetColor(color);
    return o;
  }

  std::unique_ptr<GlFixture> f;
};

}  // namespace rendertest
