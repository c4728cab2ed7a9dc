// A rival's own moves in a real race.
#include <gtest/gtest.h>

#include "game/movement/WalkerController.h"
#include "tests/content/RaceFixture.h"

using namespace contenttest;
using engine::Vec3;

namespace {

TEST(RivalMoves, ARivalPutBackForFallingBehindKeepsItsSpeedUpAndEveryPart) {
  RaceFixture f({"straight", "straight", "straight", "straight", "straight", "straight", "end"});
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

}  // namespace
