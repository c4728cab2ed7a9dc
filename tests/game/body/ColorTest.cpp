/*
 * Checks how ColorChanger and RandomColor paint meshes that start out on one shared material.
 * Painting must reach the renderer's own material and leave the shared one as it was, or every
 * object using it would change colour together. ColorFixture supplies the engine, a scene and that
 * material, and its Runner method builds painted runners. A ColorChanger has painted its meshes
 * after one frame, while a RandomColor has done so as soon as its construction scope closes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/body/ColorChanger.h"
#include "game/body/RandomColor.h"
#include "platform/core/Engine.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "tests/support/LogCapture.h"

using engine::Vec4;

namespace {

const std::vector<Vec4> kPalette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

struct ColorFixture {
  engine::Engine engine{3};
  // Members are initialised in the order they are declared, so the engine has to stay above the
  // scene taken from it.
  engine::Scene& scene = engine.ReplaceScene("colors", 0);
  std::shared_ptr<engine::Material> shared = engine::Material::Create(Vec4(0.5f), "Shared");

  // A runner with two meshes painted from its palette, both on the shared material.
  game::ColorChanger* Runner(bool isPlayer, std::vector<Vec4> colors) {
    // The scope stays open until the function returns, so the flag, the palette and the renderers
    // are all set before the component's callbacks run.
    engine::Scene::ConstructionScope scope(scene);
    engine::GameObject* o = scene.CreateObject(isPlayer ? "Player" : "Rival");
    auto* changer = o->AddComponent<game::ColorChanger>();
    changer->isPlayer = isPlayer;
    changer->colors = std::move(colors);
    for (int i = 0; i < 2; ++i) {
      auto* r = scene.CreateObject("Mesh", o)->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
      r->SetSharedMaterial(shared);
      changer->meshRenderers.push_back(r);
    }
    return changer;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
};

}  // namespace

TEST(ColorChangerTest, PlayerWearsTheFirstColourAndPaintsOnlyItsOwnMeshes) {
  ColorFixture f;
  game::ColorChanger* player = f.Runner(true, kPalette);
  f.Frames(1);
  EXPECT_EQ(player->GetColor(), kPalette[0]);
  for (const auto& r : player->meshRenderers) EXPECT_EQ(r->GetMaterial()->Color(), kPalette[0]);
  EXPECT_EQ(f.shared->Color(), Vec4(0.5f)) << "the shared material keeps its colour";
}

TEST(ColorChangerTest, RivalsNeverGetThePlayersColour) {
  ColorFixture f;
  std::vector<game::ColorChanger*> rivals;
  // With three colours open to a rival, 40 even draws would miss one of them about 3 times in ten
  // million, so the check that all three turn up can be relied on.
  for (int i = 0; i < 40; ++i) rivals.push_back(f.Runner(false, kPalette));
  // Entry 0 is the player's, which leaves this rival a single choice and makes its result certain.
  game::ColorChanger* pair = f.Runner(false, {kPalette[0], kPalette[1]});
  EXPECT_EQ(pair->GetColor(), kPalette[0]) << "before its first frame a runner answers entry 0";
  f.Frames(1);
  std::set<int> seen;
  for (auto* r : rivals) {
    EXPECT_GE(r->RandomIndex(), 1);
    EXPECT_LT(r->RandomIndex(), 4);
    seen.insert(r->RandomIndex());
    EXPECT_EQ(r->meshRenderers[0]->GetMaterial()->Color(), r->GetColor());
  }
  EXPECT_EQ(seen.size(), 3u) << "every other entry turns up";
  EXPECT_EQ(pair->GetColor(), kPalette[1]) << "with two colours a rival always gets the second";
}

TEST(ColorChangerTest, RivalWithOneColourWearsItAndSaysSo) {
  ColorFixture f;
  testsupport::LogCapture log;
  game::ColorChanger* rival = f.Runner(false, {kPalette[2]});
  // An empty palette gives white instead of reading past the end; the two errors counted below
  // cover both runners together.
  game::ColorChanger* empty = f.Runner(false, {});
  f.Frames(1);
  EXPECT_EQ(rival->GetColor(), kPalette[2]);
  EXPECT_EQ(empty->GetColor(), Vec4(1.0f));
  EXPECT_EQ(log.Count(spdlog::level::err), 2);
}

TEST(RandomColorTest, ColoursItsOwnMaterialWithinTheBounds) {
  ColorFixture f;
  struct Case {
    float h0, h1, s0, s1, v0, v1;
  };
  // The first two cases have equal bounds and so one exact result, such as pure red for hue 0 with
  // full saturation and value. The third leaves room for chance, so only its value range and alpha
  // are checked.
  for (const Case c : {Case{0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f}, Case{0.5f, 0.5f, 0.5f, 0.5f, 0.8f, 0.8f},
                       Case{0.1f, 0.3f, 0.2f, 0.9f, 0.4f, 0.6f}}) {
    engine::MeshRenderer* r = nullptr;
    {
      engine::Scene::ConstructionScope scope(f.scene);
      engine::GameObject* o = f.scene.CreateObject("Rock");
      r = o->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere);
      r->SetSharedMaterial(f.shared);
      auto* rc = o->AddComponent<game::RandomColor>();
      rc->hueMin = c.h0;
      rc->hueMax = c.h1;
      rc->saturationMin = c.s0;
      rc->saturationMax = c.s1;
      rc->valueMin = c.v0;
      rc->valueMax = c.v1;
    }  // created here
    // No frame has run by this point, so the colour must already be in place when the scope ends.
    const Vec4 got = r->GetMaterial()->Color();
    EXPECT_EQ(got.a, 1.0f);
    // In HSV the value is the largest of the three colour channels, so it can be checked without
    // converting back; the 1e-5 margin absorbs rounding.
    const float value = std::max({got.r, got.g, got.b});
    EXPECT_GE(value, c.v0 - 1e-5f);
    EXPECT_LE(value, c.v1 + 1e-5f);
    if (c.h0 == c.h1 && c.s0 == c.s1 && c.v0 == c.v1) {
      EXPECT_EQ(got, engine::HSVToRGB(c.h0, c.s0, c.v0));
    }
  }
  EXPECT_EQ(f.shared->Color(), Vec4(0.5f)) << "shared materials keep their colour";
}
