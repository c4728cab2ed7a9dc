/*
 * Checks blending in the animator: mixing motions by a parameter, following a changed parameter,
 * cross-fades, state speed and rules with several conditions. Clips move one body along x, or roll
 * it, so the pose shown can be read back as a number that gives the blend weights. A state's first
 * evaluation is at its start, without advancing, which is why many frame counts are written as 1
 * plus the steps that count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Rotation.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A clip that holds one x position for its whole length.
AnimationClip HoldX(float x, float duration = 1.0f, bool loop = true) {
  AnimationClip clip(duration, loop);
  clip.AddTransformTrack(TransformProperty::LocalPosition, {{0.0f, Vec3(x, 0, 0)}, {duration, Vec3(x, 0, 0)}});
  return clip;
}

// A loop whose x is the share of its turn done, 0 to 1.
AnimationClip RampX(float duration) {
  // Linear between its two keys, so x read from the body gives the clip's phase directly.
  AnimationClip clip(duration, true);
  clip.AddTransformTrack(TransformProperty::LocalPosition, {{0.0f, Vec3(0.0f)}, {duration, Vec3(1, 0, 0)}});
  return clip;
}

struct BlendFixture : ::testing::Test {
  // The members are initialised in this order, each from the one before: engine, scene, body,
  // animator.
  Engine engine{1};
  Scene& scene = engine.ReplaceScene("blend", 0);
  GameObject* body = scene.CreateObject("Body");
  Animator* animator = body->AddComponent<Animator>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  float X() const { return body->GetTransform().LocalPosition().x; }
};

}  // namespace

TEST_F(BlendFixture, ABlendStateMixesItsTwoNearestMotionsByTheParameter) {
  // The motions are given out of order to show that their thresholds, and not their order of
  // adding, decide which are neighbours.
  animator->AddBlendState("Gait", "Run", {{0.3f, HoldX(30)}, {0.0f, HoldX(0)}, {0.1f, HoldX(10)}});
  struct Case {
    float run;
    float x;
  };
  // Between thresholds the mix is linear: 0.05 lies half way from 0 to 0.1 and gives 5. Values
  // outside the range take the nearest end, so -1 gives 0 and 0.6 gives 30.
  for (const Case c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.05f, 5.0f}, Case{0.1f, 10.0f}, Case{0.2f, 20.0f},
                       Case{0.3f, 30.0f}, Case{0.6f, 30.0f}}) {
    animator->SetFloat("Run", c.run);
    Frames(1);
    EXPECT_NEAR(X(), c.x, 1e-4f) << "Run " << c.run;
  }
}

TEST_F(BlendFixture, AChangeOfGaitIsFollowedOverTheBlendTimeWithoutPassingThroughOthers) {
  animator->blendFollow = 0.25f;
  // The middle motion sits at 100, far from both ends, so even a small share of it would push x
  // above the limit of 10.
  animator->AddBlendState("Gait", "Run", {{0.0f, HoldX(0)}, {0.1f, HoldX(100)}, {0.2f, HoldX(10)}});
  Frames(2);
  animator->SetFloat("Run", 0.2f);
  float last = X();
  // A blend time of 0.25 s is 15 frames, and going from 0 to 10 evenly takes 10 / 15, about 0.67,
  // a frame.
  for (int i = 0; i < 15; ++i) {
    Frames(1);
    EXPECT_LE(X(), 10.0f + 1e-4f) << "frame " << i << ": never through the motion at 0.1";
    EXPECT_LE(X() - last, 10.0f / 15.0f + 1e-3f) << "frame " << i << ": no jump";
    last = X();
  }
  EXPECT_NEAR(X(), 10.0f, 1e-3f) << "a quarter second later the new gait plays alone";
}

TEST_F(BlendFixture, ACrossFadeBlendsFromTheShownPoseAndAnInterruptionNeverPops) {
  // A fade of 0.2 s lasts 12 frames.
  animator->crossFade = 0.2f;
  animator->AddState("A", HoldX(0));
  animator->AddState("B", HoldX(12));
  animator->AddState("C", HoldX(-12));
  animator->AddTransition(std::string(Animator::AnyState), "State", 1, "B");
  animator->AddTransition(std::string(Animator::AnyState), "State", 2, "C");
  Frames(2);
  animator->SetInteger("State", 1);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "B");
  EXPECT_NEAR(X(), 0.0f, 1e-4f) << "the first frame of a fade still shows the state left";
  Frames(6);  // 0.1 s: half way
  EXPECT_NEAR(X(), 6.0f, 1e-3f);
  // Interrupts the fade at x = 6. The new one must start from that mixed pose and not from B's 12,
  // leaving 18 units to cover.
  animator->SetInteger("State", 2);
  float last = X();
  for (int i = 0; i < 13; ++i) {  // the entry frame, then 12 steps of 18 / 12
    Frames(1);
    EXPECT_LE(std::abs(X() - last), 1.5f + 1e-3f) << "frame " << i;
    last = X();
  }
  EXPECT_NEAR(X(), -12.0f, 1e-3f);
  EXPECT_FLOAT_EQ(animator->StateWeight(), 1.0f);
}

TEST_F(BlendFixture, AStateClockRunsAtItsSpeedTimesItsParameter) {
  animator->AddState("Run", RampX(1.0f));
  animator->SetStateSpeed("Run", 2.0f, "Pace");
  animator->SetFloat("Pace", 0.5f);
  // The extra frame enters the state at time 0; the other 15 advance it.
  Frames(1 + 15);
  EXPECT_NEAR(X(), 0.25f, 1e-4f) << "2 x 0.5: a quarter turn in a quarter second";
  animator->SetFloat("Pace", 1.5f);
  // The speed is now 2 x 1.5 = 3, so ten frames, a sixth of a second, add 0.5 to the 0.25 already
  // done.
  Frames(10);
  EXPECT_NEAR(X(), 0.75f, 1e-4f) << "a change of pace goes on from where the cycle is";
  animator->SetFloat("Pace", -3.0f);
  Frames(10);
  EXPECT_NEAR(X(), 0.75f, 1e-4f) << "a negative pace stands still";
  // The 35 frames are 15 + 10 + 10. State time ignores the speed, even while the clip stands
  // still.
  EXPECT_NEAR(animator->StateTime(), 35 * kFrame, 1e-9) << "state time stays game time";
}

TEST_F(BlendFixture, LoopsOfDifferentLengthsInABlendTurnTogether) {
  // At 0.5 both loops weigh the same, so the common length is (0.5 + 1.5) / 2 = 1 s and each
  // clip's phase advances by that and not by its own length.
  animator->AddBlendState("Gait", "Run", {{0.0f, RampX(0.5f)}, {1.0f, RampX(1.5f)}});
  animator->SetFloat("Run", 0.5f);
  Frames(1 + 30);  // 0.5 s of a blended length of 1 s
  EXPECT_NEAR(X(), 0.5f, 1e-3f) << "both at half their turn";
}

TEST_F(BlendFixture, EveryConditionOfARuleMustHoldAndTheFirstRuleThatAppliesWins) {
  for (const char* s : {"Idle", "Run", "Fall"}) animator->AddState(s);
  const std::string any(Animator::AnyState);
  // This rule stands first, so it is tried before the others. They also demand GameOver 0, which
  // keeps them from taking over again later.
  animator->AddTransition(any, {{"GameOver", 1}}, "Fall");
  animator->AddTransition(any, {{"State", 1}, {"Moving", 1}, {"GameOver", 0}}, "Run");
  animator->AddTransition(any, {{"State", 1}, {"Moving", 0}, {"GameOver", 0}}, "Idle");
  animator->SetInteger("State", 1);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->SetInteger("Moving", 1);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Run");
  animator->SetInteger("GameOver", 1);
  // Several frames are run to show that the state does not flip back after the switch.
  Frames(3);
  EXPECT_EQ(animator->CurrentState(), "Fall") << "nothing else applies once the run is lost";
}

TEST_F(BlendFixture, RotationKeysTurnTheShortWayAndAFullTurnBlendsAsNone) {
  AnimationClip roll(1.0f, true);
  std::vector<RotationKey> keys;
  // Nine keys 45 degrees apart, from 0 to 360. Quaternions of the same rotation can differ in
  // sign, so neighbouring keys must be joined the short way.
  for (int k = 0; k <= 8; ++k) keys.push_back({k / 8.0f, EulerRotation(Vec3(45.0f * k, 0, 0))});
  roll.AddRotationTrack(nullptr, keys);
  AnimationClip still(1.0f, true);
  still.AddRotationTrack(nullptr, {{0.0f, kIdentityRotation}});
  animator->AddBlendState("Roll", "Mix", {{0.0f, std::move(roll)}, {1.0f, std::move(still)}});
  Frames(1 + 15);  // a quarter turn
  const Quat quarter = body->GetTransform().LocalRotation();
  // The dot product is taken as an absolute value because q and -q are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(quarter, EulerRotation(Vec3(90, 0, 0)))), 1.0f, 1e-4f);

  animator->SetFloat("Mix", 0.5f);
  // 15 + 45 frames make one full second, the length of the loop.
  Frames(45);  // back at the start of the turn: 360 degrees rolled, blended half with none
  EXPECT_NEAR(std::abs(glm::dot(body->GetTransform().LocalRotation(), kIdentityRotation)), 1.0f, 1e-3f)
      << "a full turn is no turn: blending it with none shows none";
}

TEST_F(BlendFixture, WithoutBlendingSettingsAnAnimatorPlaysAsBefore) {
  animator->AddState("Once", HoldX(3, 0.5f, false));
  // The clip ends after 0.5 s, or 30 steps, so by now it has written its last value.
  Frames(40);
  body->GetTransform().SetLocalPosition(Vec3(7, 0, 0));
  Frames(5);
  EXPECT_FLOAT_EQ(X(), 7.0f) << "a finished one-shot leaves the property to others";
}
