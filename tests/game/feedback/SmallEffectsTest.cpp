/*
 * Runs small visual components in a bare engine scene and compares the transforms and the clock
 * with values worked out by hand. Each test builds its own fixture, sets the component's fields,
 * and advances frames of a sixtieth of a second, so speeds per second turn into exact angles and
 * step counts. Rotations are compared as quaternions, since the order of turns and the axes they
 * are taken about are part of what is checked.
 */
#include <gtest/gtest.h>

#include "game/feedback/ParticleManager.h"
#include "game/feedback/Rotation.h"
#include "game/feedback/CloudLayer.h"
#include "game/feedback/SlowmoToggler.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"

using engine::Quat;
using engine::Vec3;

namespace {

// Members are initialised in the order they are declared, so the engine has to stay above the
// scene reference it hands out.
struct EffectsFixture {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("effects", 0);
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
};

// The product is the turn that leads from a to b, so equal rotations give an angle of about 0
// whatever axis they are about.
float AngleBetween(Quat a, Quat b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

Quat About(Vec3 axis, float degrees) { return glm::angleAxis(glm::radians(degrees), axis); }

// Counts the physics steps and the step length it sees.
class StepProbe : public engine::Component {
 public:
  int steps = 0;
  float lastDelta = 0.0f;
  void EachStep() override {
    ++steps;
    // Read inside a physics step, DeltaTime gives the step length and not the frame's, which is
    // why it is sampled here and not after RunFrame.
    lastDelta = engine::Engine::Get().GetTime().DeltaTime();
  }
};

}  // namespace

TEST(Rotation, WithNoAxisChosenTheObjectStaysPut) {
  EffectsFixture f;
  engine::GameObject* o = f.scene.CreateObject("spinner");
  // The starting tilt is not the identity, so a component that reset the rotation would be caught
  // as well as one that turned it.
  o->GetTransform().SetPositionAndRotation(Vec3(1, 2, 3), About(Vec3(1, 0, 0), 20.0f));
  const Quat before = o->GetTransform().Rotation();
  o->AddComponent<game::Rotation>()->speed = 300;
  f.Frames(30);
  EXPECT_EQ(o->GetTransform().Rotation(), before);
}

TEST(Rotation, NinetyAboutUpIsAQuarterTurnASecondEitherWay) {
  for (bool reverse : {false, true}) {
    EffectsFixture f;
    engine::GameObject* o = f.scene.CreateObject("spinner");
    o->GetTransform().SetPosition(Vec3(4, 0, 1));
    auto* spin = o->AddComponent<game::Rotation>();
    spin->y = true;
    spin->speed = 90;
    spin->reverse = reverse;
    f.Frames(60);
    // Sixty frames of 1.5 degrees make 90, which brings forward from +Z to +X, or to -X in
    // reverse.
    const Vec3 forward = o->GetTransform().Forward();
    EXPECT_NEAR(forward.x, reverse ? -1.0f : 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
    EXPECT_EQ(o->GetTransform().Position(), Vec3(4, 0, 1)) << "it turns on the spot";
  }
}

TEST(Rotation, SeveralAxesTurnInOrderAboutTheAxesAsTheyAre) {
  EffectsFixture f;
  engine::GameObject* o = f.scene.CreateObject("spinner");
  // A start rolled by 30 degrees sets the object's own axes apart from the world's, so turning
  // about world axes would miss the expected result.
  const Quat start = About(Vec3(0, 0, 1), 30.0f);
  o->GetTransform().SetRotation(start);
  auto* spin = o->AddComponent<game::Rotation>();
  spin->x = spin->y = spin->z = true;
  spin->speed = 60;
  f.Frames();
  // One frame is one degree about each: the object's own right, then its new up, then its new
  // forward, which is the start turned by x, then y, then z in its own frame.
  const Quat expected = start * About(Vec3(1, 0, 0), 1.0f) * About(Vec3(0, 1, 0), 1.0f) * About(Vec3(0, 0, 1), 1.0f);
  EXPECT_LT(AngleBetween(o->GetTransform().Rotation(), expected), 1e-3f);
  const Quat otherOrder = start * About(Vec3(0, 0, 1), 1.0f) * About(Vec3(0, 1, 0), 1.0f) * About(Vec3(1, 0, 0), 1.0f);
  EXPECT_GT(AngleBetween(expected, otherOrder), 1e-3f) << "the order is visible at all";
}

TEST(CloudLayer, FollowsItsPlayerAndTurnsAboutItsOwnUp) {
  EffectsFixture f;
  engine::GameObject* player = f.scene.CreateObject("player");
  engine::GameObject* clouds = f.scene.CreateObject("clouds");
  const Quat tilt = About(Vec3(1, 0, 0), 20.0f);
  clouds->GetTransform().SetRotation(tilt);
  auto* scs = clouds->AddComponent<game::CloudLayer>();
  scs->cloudsSpeed = 45.0f;
  f.Frames(10);
  EXPECT_EQ(clouds->GetTransform().Position(), Vec3(0.0f));
  EXPECT_EQ(clouds->GetTransform().Rotation(), tilt) << "with nothing to follow it does nothing";

  scs->player = player;
  for (int i = 0; i < 60; ++i) {
    player->GetTransform().SetPosition(Vec3(0.1f * static_cast<float>(i), 0.0f, static_cast<float>(i)));
    f.Frames();
    EXPECT_EQ(clouds->GetTransform().Position(), player->GetTransform().Position());
  }
  // Sixty frames at 45 degrees a second add 45 degrees; multiplying on the right takes them about
  // the tilted up axis, not the world's.
  EXPECT_LT(AngleBetween(clouds->GetTransform().Rotation(), tilt * About(Vec3(0, 1, 0), 45.0f)), 1e-2f);
}

TEST(SlowmoToggler, SlowsTheGameButNeverTheStepLength) {
  EffectsFixture f;
  auto* probe = f.scene.CreateObject("probe")->AddComponent<StepProbe>();
  auto* toggler = f.scene.CreateObject("toggler")->AddComponent<game::SlowmoToggler>();
  // One second of frames holds 50 steps of 0.02 s, the baseline for the slow count below.
  f.Frames(60);
  EXPECT_EQ(probe->steps, 50);
  toggler->Slowmo(true);
  EXPECT_FLOAT_EQ(f.engine.GetTime().TimeScale(), 0.25f);
  probe->steps = 0;
  const double before = f.engine.GetTime().FrameTime();
  // 240 frames are 4 s of real time, and at a scale of 0.25 that is 1 s of game time, so 50 steps
  // again; a shortened step would give more.
  f.Frames(240);
  EXPECT_EQ(probe->steps, 50) << "four seconds of slow motion are one second of game";
  EXPECT_FLOAT_EQ(probe->lastDelta, 0.02f);
  EXPECT_NEAR(f.engine.GetTime().FrameTime() - before, 1.0, 1e-6);
  toggler->Slowmo(false);
  EXPECT_FLOAT_EQ(f.engine.GetTime().TimeScale(), 1.0f);
}

TEST(ParticleManager, DoesNothing) {
  EffectsFixture f;
  engine::GameObject* o = f.scene.CreateObject("particles");
  o->GetTransform().SetPosition(Vec3(1, 2, 3));
  o->AddComponent<game::ParticleManager>();
  f.Frames(5);
  EXPECT_EQ(o->GetTransform().Position(), Vec3(1, 2, 3));
  // The transform is not in this list, so a count of 1 is the manager alone and shows that it
  // added no component.
  EXPECT_EQ(o->Components().size(), 1u);
}
