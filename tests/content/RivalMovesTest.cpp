// A rival's own moves in a real race: put back behind the player, and its turn in the air over a
// ramp's gap.
#include <gtest/gtest.h>

#include <cmath>

#include "game/movement/WalkerController.h"
#include "tests/content/TestLevelFixture.h"

using namespace contenttest;
using engine::Vec3;

namespace {

TEST(RivalMoves, ARivalPutBackForFallingBehindKeepsItsSpeedUpAndEveryPart) {
  TestLevelFixture f({"straight", "straight", "straight", "straight", "straight", "straight", "end"});
  f.Play();
  f.Seconds(0.5);  // every runner is on the first segment
  engine::GameObject* rival = f.Rivals().front();
  auto* enemy = rival->GetComponent<game::EnemyController>();
  auto* walker = rival->GetComponent<game::WalkerController>();
  auto* health = rival->GetComponent<game::Health>();
  ASSERT_TRUE(enemy->roadPath);
  ASSERT_TRUE(health->removedBodyParts.empty());
  const size_t parts = health->bodyParts.size();
  // The player three segments on: the rival is more than two behind, and is put back.
  const engine::BezierPath* fourth = f.TheLevel()->createdRoads[4].Get();
  f.Player()->GetTransform().SetPosition(fourth->GetPointAtDistance(10.0f, engine::EndOfPathInstruction::Stop));
  bool putBack = false;
  for (int frame = 0; frame < 90; ++frame) {  // a second and a half, well inside the speed-up
    f.Frames(1);
    const float z = rival->GetTransform().Position().z;
    if (!putBack && z > fourth->GetPointAtDistance(0.0f).z - 40.0f) putBack = true;
    if (!putBack) continue;
    SCOPED_TRACE("frame " + std::to_string(frame));
    ASSERT_FALSE(enemy->Jumping()) << "put back standing, it does not take its place for a jump";
    ASSERT_EQ(walker->movementSpeed, 25.0f) << "the speed-up of a rival put back";
    ASSERT_TRUE(health->removedBodyParts.empty());
  }
  EXPECT_TRUE(putBack) << "the rival was put back behind the player";
  EXPECT_EQ(health->bodyParts.size(), parts);
}

TEST(RivalMoves, OverARampsGapARivalTurnsTowardsTheRoadAhead) {
  TestLevelFixture f({"straight", "ramp", "straight", "straight", "end"});
  f.Play();
  engine::GameObject* rival = f.Rivals().front();
  auto* enemy = rival->GetComponent<game::EnemyController>();
  const engine::BezierPath* ramp = f.TheLevel()->createdRoads[1].Get();
  int frames = 0;
  while (!enemy->Jumping() && frames++ < 60 * 20) f.Frames(1);
  ASSERT_TRUE(enemy->Jumping()) << "the rival reached the ramp and took off";
  // In the air, carried 2.5 to the right of the road's middle line.
  const engine::Quat along = ramp->GetRotationAtDistance(0.0f, engine::EndOfPathInstruction::Stop);
  const Vec3 right = glm::normalize(Vec3((along * Vec3(1, 0, 0)).x, 0.0f, (along * Vec3(1, 0, 0)).z));
  const Vec3 at = rival->GetTransform().Position();
  const float side = glm::dot(at - ramp->GetPointAtDistance(0.0f), right);
  rival->GetTransform().SetPosition(at + right * (2.5f - side));
  f.Seconds(1.1);  // the turn comes a second after the jump starts
  ASSERT_TRUE(enemy->Jumping()) << "still over the gap";
  const Vec3 facing = rival->GetTransform().Forward();
  EXPECT_NEAR(facing.y, 0.0f, 1e-4f) << "turned about the vertical only";
  EXPECT_LT(glm::dot(facing, right), -0.6f) << "towards the road's middle a unit ahead, not along its heading";
  EXPECT_GT(glm::dot(facing, glm::normalize(Vec3((along * Vec3(0, 0, 1)).x, 0.0f, (along * Vec3(0, 0, 1)).z))), 0.0f)
      << "still going the road's way";
}

}  // namespace
