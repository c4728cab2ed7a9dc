/*
 * Checks that the matrix used for drawing a physics body lies between its last two step poses,
 * that a child without its own body follows the same blend, and that an object with no body above
 * it gets its plain world matrix.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/InterpolatedPoses.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using engine::Vec3;

TEST(InterpolatedPoses, ABodyAndItsChildrenAreDrawnBetweenTheirStepPoses) {
  engine::Engine engine(1);
  engine::Scene& scene = engine.ReplaceScene("poses", 0);
  engine::GameObject* ball = scene.CreateObject("ball");
  auto* body = ball->AddComponent<engine::Rigidbody>();
  // Without gravity the ball stays at y = 0, which the child's height check of 1 relies on.
  body->SetUseGravity(false);
  ball->AddComponent<engine::SphereCollider>(0.5f);
  engine::GameObject* child = scene.CreateObject("child", ball);
  child->GetTransform().SetLocalPosition(Vec3(0, 1, 0));
  body->SetVelocity(Vec3(0, 0, 10));
  engine::InterpolatedPoses poses;
  for (int frame = 0; frame < 30; ++frame) {
    // Frames of 1/60 s are shorter than the 0.02 s step, so frames end at varying points between
    // steps; at 10 units/s the two poses lie 0.2 apart.
    engine.RunFrame(1.0 / 60.0);
    const float previous = body->PreviousPose().position.z;
    const float current = body->CurrentPose().position.z;
    // Column 3 of the matrix holds the translation.
    const float drawn = poses.DrawMatrix(ball->GetTransform())[3].z;
    EXPECT_GE(drawn, std::min(previous, current) - 1e-4f) << frame;
    EXPECT_LE(drawn, std::max(previous, current) + 1e-4f) << frame;
    const engine::Mat4 childDrawn = poses.DrawMatrix(child->GetTransform());
    EXPECT_NEAR(childDrawn[3].z, drawn, 1e-4f) << "the child rides along";
    EXPECT_NEAR(childDrawn[3].y, 1.0f, 1e-4f);
  }
  engine::GameObject* still = scene.CreateObject("still");
  still->GetTransform().SetPosition(Vec3(3, 4, 5));
  EXPECT_EQ(poses.DrawMatrix(still->GetTransform()), still->GetTransform().LocalToWorld()) << "no body: as it stands";
}
