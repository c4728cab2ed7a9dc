/*
 * Steps a lone runner with an animator and its controller through frames of 1/60 s, checking what
 * the calls leave in the animator's parameters and that a hurt switches the state to running by
 * itself 0.3 s later.
 */
#include <gtest/gtest.h>

#include "game/body/AnimationController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace {

struct AnimFixture {
  engine::Engine engine{1};
  // Members are initialised in the order they are declared, and those from here on use ones above
  // them, so the order has to stay.
  engine::Scene& scene = engine.ReplaceScene("anim", 0);
  engine::GameObject* runner = scene.CreateObject("Runner");
  engine::Animator* animator = runner->AddComponent<engine::Animator>();
  game::AnimationController* controller = runner->AddComponent<game::AnimationController>();

  AnimFixture() {
    controller->animator = animator;
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  int State() const { return animator->GetInteger("State"); }
};

}  // namespace

TEST(AnimationControllerTest, SetsTheStateAndTheRunBlend) {
  AnimFixture f;
  EXPECT_EQ(f.State(), 0) << "before the run";
  f.controller->ChangeAnimationState(2);
  f.controller->ChangeRunState(0.3f);
  EXPECT_EQ(f.State(), 2);
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Run"), 0.3f);
}

TEST(AnimationControllerTest, EachHurtEndsInRunningEvenOverAJump) {
  AnimFixture f;
  f.controller->HurtAnimation();
  EXPECT_EQ(f.State(), 4);
  f.Frames(6);  // 0.1 s
  f.controller->HurtAnimation();
  EXPECT_EQ(f.State(), 4);
  f.Frames(12);  // 0.3 s after the first
  EXPECT_EQ(f.State(), 1) << "the first hurt ends, though the second is still running";
  f.controller->ChangeAnimationState(2);  // a jump starts
  f.Frames(6);                             // 0.3 s after the second
  // 24 frames have passed since the first hurt and 18 since the second, which is its 0.3 s.
  EXPECT_EQ(f.State(), 1) << "the second hurt overwrites the jump";
}
