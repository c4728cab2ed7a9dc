/*
 * Gives the physics layers their names and fills the collision matrix from short lists of the
 * pairs that may meet.
 */
#include "content/Layers.h"

#include <initializer_list>

#include "platform/physics/Physics.h"

namespace content::layers {

void Configure() {
  using engine::Physics;
  const struct { int layer; const char* name; } names[] = {
      {kRunner, "Runner"}, {kBodyPart, "BodyPart"}, {kRoad, "Road"},   {kGround, "Ground"},     {kFinish, "Finish"},
      {kOut, "Out"},       {kCoin, "Coin"},         {kObstacle, "Obstacle"}, {kAddRope, "AddRope"},
      {kRival, "Rival"},   {kRivalFinish, "Rival Finish"}, {kRivalGuide, "Rival Guide"},
  };
  for (const auto& n : names) Physics::SetLayerName(n.layer, n.name);
  // Closing comes before opening: the lists below add pairs back, so running this loop after them
  // would wipe their work. Runner against rival, and each against its own layer, stay closed since
  // no list names those pairs.
  for (int i = 0; i < Physics::kLayerCount; ++i) {
    Physics::SetLayerCollision(kRunner, i, false);
    Physics::SetLayerCollision(kRival, i, false);
    Physics::SetLayerCollision(kBodyPart, i, false);
    Physics::SetLayerCollision(kRivalGuide, i, false);
  }
  for (int other : {kRoad, kGround, kFinish, kOut, kCoin, 0}) Physics::SetLayerCollision(kRunner, other, true);
  for (int other : {kRoad, kGround, kRivalFinish, kRivalGuide, kOut, kCoin, 0}) Physics::SetLayerCollision(kRival, other, true);
  for (int other : {kObstacle, kAddRope}) Physics::SetLayerCollision(kBodyPart, other, true);
}

}  // namespace content::layers
