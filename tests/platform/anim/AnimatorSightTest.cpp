/*
 * Checks that animators marked as needed only in sight are skipped while the camera cannot show
 * them, yet stay in step with the clock. Each ornament's clip writes into a counter instead of a
 * pose, so a test sees both the latest value and how often it was evaluated. Each is evaluated
 * once at its start wherever it is; after that the camera, the fog and the animator's own settings
 * decide. The scene's animator list tells how many take part in this waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorList.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/fx/RenderSettings.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// What one looping animator wrote: the latest value of its clip (a turn of 0 to 1 in 1.6 s,
// as a coin's spin) and how often.
struct Spin {
  // Outside the clip's range of 0 to 1, so a value never written stands out.
  float value = -1.0f;
  int writes = 0;
};

// A camera at the origin looking along +Z, the default fog (gone at 160 units), and ornaments
// that only need animating where that camera sees them.
struct SightFixture : ::testing::Test {
  Engine engine{1};
  Scene& scene = engine.ReplaceScene("test", 0);
  GameObject* cameraObject = scene.CreateObject("Camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  std::vector<std::string> order;  // names, in the order their animators wrote

  Animator* Ornament(const std::string& name, Vec3 at, Spin& spin, bool onlyInSight = true) {
    GameObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(at);
    auto* animator = o->AddComponent<Animator>();
    animator->onlyInSight = onlyInSight;
    AnimationClip turn(1.6f, true);
    // The track keeps a reference to the caller's Spin, which must stay at the same address for as
    // long as the animator may run.
    turn.AddFloatTrack([this, &spin, name](float v) {
      spin.value = v;
      ++spin.writes;
      order.push_back(name);
    }, {{0.0f, 0.0f}, {1.6f, 1.0f}});
    animator->AddState("Spin", std::move(turn));
    return animator;
  }
  AnimatorList& List() { return scene.Extension<AnimatorList>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
};

}  // namespace

TEST_F(SightFixture, OnlyWhatTheCameraCanShowIsEvaluated) {
  struct Case {
    const char* where;
    Vec3 at;
    bool seen;
  };
  const Case cases[] = {
      {"ahead, near", Vec3(3, 0, 20), true},
      {"ahead, just inside the fog", Vec3(0, 0, 150), true},
      {"ahead, beyond the fog", Vec3(0, 0, 400), false},
      {"beside, within the margin behind", Vec3(40, 0, -4), true},
      {"behind", Vec3(0, 0, -30), false},
      {"far below and ahead", Vec3(0, -300, 10), false},
  };
  // Sized once before the ornaments are made; growing it later would move the elements their
  // tracks refer to.
  std::vector<Spin> spins(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) Ornament(cases[i].where, cases[i].at, spins[i]);
  Frames(1);  // everything's first evaluation, at its start
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(spins[i].writes, 1) << cases[i].where;
  Frames(10);
  // Those in view write on the first frame and the ten after it, 11 in all; the others keep their
  // single first write.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(spins[i].writes, cases[i].seen ? 11 : 1) << cases[i].where;
  // The visible ones are counted as well: waiting means that an animator may be skipped, not that
  // it is being skipped.
  EXPECT_EQ(List().WaitingCount(), std::size(cases));
  EXPECT_EQ(List().Count(), std::size(cases));
}

TEST_F(SightFixture, ComingIntoViewShowsThePoseItWouldHaveHadAllAlong) {
  Spin waiting, always;
  // The two ornaments share a place and a clip. The second ignores sight and serves as the
  // reference for the pose.
  Ornament("waits out of sight", Vec3(0, 0, 500), waiting);
  Ornament("evaluated every frame", Vec3(0, 0, 500), always, false);
  Frames(37);
  EXPECT_EQ(waiting.writes, 1);
  // The ornament at 500 is now 50 units ahead, well inside the fog.
  cameraObject->GetTransform().SetPosition(Vec3(0, 0, 450));
  Frames(1);
  EXPECT_EQ(waiting.writes, 2);
  EXPECT_NEAR(waiting.value, always.value, 1e-5f);
  // Of the 38 frames the first showed time 0, so 37 have passed: 0.617 s, or about 0.385 of the
  // 1.6 s turn.
  EXPECT_NEAR(always.value, static_cast<float>(std::fmod(37 * kFrame, 1.6) / 1.6), 1e-5f);
  // Out of sight again, and back much later: still in step with the clock.
  cameraObject->GetTransform().SetPosition(Vec3(0.0f));
  Frames(200);
  cameraObject->GetTransform().SetPosition(Vec3(0, 0, 450));
  Frames(1);
  // The 200 frames out of sight added no write; the single new one comes from being seen again.
  EXPECT_EQ(waiting.writes, 3);
  EXPECT_NEAR(waiting.value, always.value, 1e-5f);
}

TEST_F(SightFixture, SeenAndEveryFrameAnimatorsKeepTheirTurnOfCreation) {
  Spin a, b, c, far;
  Ornament("a", Vec3(0, 0, 10), a);
  Ornament("b", Vec3(0, 0, 10), b, false);
  Ornament("far", Vec3(0, 0, 900), far);
  Ornament("c", Vec3(0, 0, 10), c);
  Frames(1);
  // Drops the first frame, in which the far one wrote too.
  order.clear();
  Frames(1);
  // The unmarked b keeps its place between a and c, so the two kinds are evaluated in one merged
  // order and not one group after the other.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SightFixture, PlayOutOfSightTakesEffectAtOnce) {
  Spin spin;
  Animator* animator = Ornament("far", Vec3(0, 0, 900), spin);
  Spin pop;
  AnimationClip popClip(0.45f, false);
  popClip.AddFloatTrack([&pop](float v) {
    pop.value = v;
    ++pop.writes;
  }, {{0.0f, 0.25f}, {0.45f, 1.0f}});
  animator->AddState("PickUp", std::move(popClip));
  Frames(5);
  EXPECT_EQ(List().WaitingCount(), 1u);
  // The new state has to start at once even though the object stays out of sight, so the animator
  // leaves the waiting ones without a frame being run.
  animator->Play("PickUp");
  EXPECT_EQ(List().WaitingCount(), 0u) << "a state change brings it back to every frame";
  Frames(1);
  EXPECT_EQ(pop.writes, 1);
  EXPECT_FLOAT_EQ(pop.value, 0.25f);
  // Thirty frames are 0.5 s, enough to pass the clip's end at 0.45 s.
  Frames(30);
  EXPECT_FLOAT_EQ(pop.value, 1.0f) << "the one-shot plays out out of sight";
}

TEST_F(SightFixture, WhatCannotWaitIsEvaluatedEveryFrame) {
  Spin withTransition, blended, disabledFlag;
  Animator* t = Ornament("with a transition", Vec3(0, 0, 900), withTransition);
  // The parameter is never set, so the rule never fires; merely having a rule is enough to be
  // evaluated on each frame.
  t->AddTransition("Spin", "go", 1, "Spin");
  Animator* b = Ornament("cross-fading", Vec3(0, 0, 900), blended);
  // Set after the animator was added and before the first frame, and it still counts.
  b->crossFade = 0.2f;
  Ornament("not marked", Vec3(0, 0, 900), disabledFlag, false);
  Frames(6);
  EXPECT_EQ(withTransition.writes, 6);
  EXPECT_EQ(blended.writes, 6);
  EXPECT_EQ(disabledFlag.writes, 6);
  EXPECT_EQ(List().WaitingCount(), 0u);
}

TEST_F(SightFixture, WithoutACameraOrFogEverythingCounts) {
  Spin near, far;
  Ornament("near", Vec3(0, 0, 10), near);
  Ornament("far", Vec3(0, 0, 900), far);
  Frames(3);
  EXPECT_EQ(far.writes, 1);
  // Without fog the ornament at 900 is within the limit, so three more frames bring its count from
  // 1 to 4.
  RenderSettings::Of(scene).fog = false;  // the far plane (1000) is the limit then
  Frames(3);
  EXPECT_EQ(far.writes, 4);
  camera->SetEnabled(false);
  // From here both ornaments would lie behind the camera; they are evaluated nevertheless, because
  // a disabled camera does not decide anything.
  cameraObject->GetTransform().SetPosition(Vec3(0, 0, 5000));
  Frames(3);
  EXPECT_EQ(near.writes, 9);
  EXPECT_EQ(far.writes, 7);
}

TEST_F(SightFixture, AWaitingAnimatorDestroyedOrSwitchedOffLeavesTheList) {
  Spin gone, off;
  Animator* a = Ornament("gone", Vec3(0, 0, 900), gone);
  Animator* b = Ornament("off", Vec3(0, 0, 20), off);
  Frames(2);
  EXPECT_EQ(List().WaitingCount(), 2u);
  scene.Destroy(&a->GetGameObject());
  b->SetEnabled(false);
  Frames(3);
  // The destroyed animator is off the list. The switched-off one is still counted but not
  // evaluated, so its writes stay at the two from before.
  EXPECT_EQ(List().Count(), 1u);
  EXPECT_EQ(off.writes, 2);
  b->SetEnabled(true);  // back to its default state, from its start
  Frames(1);
  EXPECT_EQ(off.writes, 3);
  EXPECT_FLOAT_EQ(off.value, 0.0f);
}
