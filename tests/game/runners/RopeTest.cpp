/*
 * Runs ropes in a real engine, frame by frame, and checks how a new strand lengthens and how a
 * holding point later drops it and has it destroyed. A fixture owns the engine and one scene,
 * spawns strands from a template and steps time in fixed frames. The release tests rest on exact
 * frame counts at 60 frames a second, so one added or dropped frame moves their limits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/body/RopeRelease.h"
#include "game/body/RopePos.h"
#include "platform/core/Engine.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/rope/ParticleAttachment.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"

namespace {

struct RopeFixture {
  engine::Engine engine{1};
  // Initialised from engine, so it has to stay declared after it.
  engine::Scene& scene = engine.ReplaceScene("ropes", 0);

  // A rope template as the game's: 1 unit long, its cursor on a child, its first particle
  // attachable.
  game::RopeRelease* Spawn(engine::Vec3 at = engine::Vec3(0.0f)) {
    engine::Template t{"Strand", [](engine::GameObject& root) {
                         auto* ded = root.AddComponent<game::RopeRelease>();
                         root.AddComponent<engine::Rope>(1.0f);
                         root.GetScene().CreateObject("Cursor", &root)->AddComponent<engine::RopeCursor>()->cursorMu = 0.5f;
                         ded->particleAttachment = root.AddComponent<engine::ParticleAttachment>(nullptr, 0);
                         ded->meshRenderer = root.AddComponent<engine::MeshRenderer>();
                       }};
    return scene.Instantiate(t, at, engine::kIdentityRotation)->GetComponent<game::RopeRelease>();
  }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
};

}  // namespace

TEST(RopeReleaseTest, NewRopeGrowsTenUnitsPerSecondForHalfASecondAtAnyFrameRate) {
  for (double dt : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0}) {
    SCOPED_TRACE(dt);
    RopeFixture f;
    game::RopeRelease* ded = f.Spawn();
    auto* rope = ded->GetComponent<engine::Rope>();
    std::vector<float> growth;
    float last = rope->RestLength();
    for (int i = 0; i < static_cast<int>(1.5 / dt); ++i) {
      f.Frames(1, dt);
      growth.push_back(rope->RestLength() - last);
      last = rope->RestLength();
    }
    int frames = 0;
    for (float g : growth) {
      // Frames without growth are left out of the count, but a growing frame has to add 10 * dt,
      // about 0.1667 units at 60 frames a second.
      if (g == 0.0f) continue;
      ++frames;
      EXPECT_NEAR(g, 10.0 * dt, 1e-4);
    }
    // Growing from its first frame until the first frame at or past half a second later.
    EXPECT_GE(frames * dt, 0.5 - 1e-9);
    EXPECT_LE(frames * dt, 0.5 + dt + 1e-9);
    EXPECT_FALSE(ded->IsGrowing());
    // With 30 growing frames of 1/60 s this is 1 + 10 * 0.5 = 6 units.
    EXPECT_NEAR(rope->RestLength(), 1.0 + 10.0 * frames * dt, 1e-3);
  }
}

TEST(RopePosTest, LetsGoAfterOneSecondAndDestroysTwoSecondsLater) {
  RopeFixture f;
  engine::GameObject* holder = f.scene.CreateObject("RopePoint");
  auto* point = holder->AddComponent<game::RopePos>();
  game::RopeRelease* strand = f.Spawn();
  strand->particleAttachment->target = holder;
  // A Ref turns false once its object is destroyed, so it can be asked after the strand is gone,
  // when the plain pointer may no longer be used.
  const engine::Ref<engine::GameObject> ref(&strand->GetGameObject());
  point->rope = strand;
  // The wait starts here, before any frame has run: frame 60 lets go and frame 180 destroys.
  point->StopRope();
  f.Frames(59);
  EXPECT_TRUE(strand->particleAttachment->target) << "still held just before 1 s";
  f.Frames(1);
  EXPECT_FALSE(strand->particleAttachment->target);
  f.Frames(119);
  EXPECT_TRUE(ref);
  f.Frames(1);
  EXPECT_FALSE(ref) << "gone 2 s after the release";
}

TEST(RopePosTest, ANewStrandReplacesTheOldOneInEveryPendingRelease) {
  RopeFixture f;
  engine::GameObject* holder = f.scene.CreateObject("RopePoint");
  auto* point = holder->AddComponent<game::RopePos>();
  game::RopeRelease* first = f.Spawn();
  first->particleAttachment->target = holder;
  const engine::Ref<engine::GameObject> firstRef(&first->GetGameObject());
  point->rope = first;
  point->StopRope();
  f.Frames(30);
  game::RopeRelease* second = f.Spawn();
  second->particleAttachment->target = holder;
  const engine::Ref<engine::GameObject> secondRef(&second->GetGameObject());
  point->rope = second;
  // A second release is now pending, due at frame 90, while the first is still due at frame 60.
  point->StopRope();
  // This reaches frame 61, just past the first release, which acts on whatever strand the point
  // holds by then and not on the one it held when asked.
  f.Frames(31);
  EXPECT_FALSE(second->particleAttachment->target) << "the first release lets go of the second strand";
  EXPECT_TRUE(first->particleAttachment->target) << "the first strand is orphaned";
  // Frame 301 is well past frame 180, two seconds after the first release, so the second strand is
  // gone while nothing has destroyed the first.
  f.Frames(60 * 4);
  EXPECT_FALSE(secondRef);
  EXPECT_TRUE(firstRef);
}
