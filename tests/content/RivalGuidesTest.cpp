// The rivals' unseen walls hold a rival's centre over the road: its ground sensor looks down
// from there, and a centre past an edge finds no ground, which the rival takes for a jump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Layers.h"
#include "platform/physics/Physics.h"
#include "tests/content/TestLevelFixture.h"

using namespace contenttest;
using engine::Vec3;

namespace {

constexpr float kRunnerRadius = 0.5f;
// How far inside the road's edge a rival's centre must stay at the least (the inside of a bend,
// where a chord of the walls strays out from the road's curve, comes closest: about 0.09).
constexpr float kMargin = 0.05f;

bool RoadUnder(Vec3 point, Vec3 up) {
  return engine::Physics::Raycast(point + up * 1.0f, -up, 2.0f, 1u << content::layers::kRoad).has_value();
}

TEST(RivalGuides, EveryShippedKindKeepsARivalsCentreOverTheRoad) {
  // Every kind once, and each bridge and the fan between plain road, so the joints are checked
  // too; the run-out at the end has walls of its own for everyone.
  const std::vector<std::string> kinds = {"straight",    "curveRight", "curveLeft", "sBend",      "ramp",      "bigRamp",
                                          "bridge",      "bridgeRight", "bridgeLeft", "plank",     "thinPlank", "plankRight",
                                          "plankLeft",   "twistBridge", "hills",      "fan",       "posts",     "spinner",
                                          "hammer",      "slider",     "hillsPosts", "bendPosts", "fanSlider", "straight"};
  std::vector<std::string> recipe;
  for (const std::string& k : kinds) recipe.insert(recipe.end(), {k, "straight"});
  recipe.push_back("end");
  TestLevelFixture f(recipe);
  game::Level* level = f.TheLevel();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->createdRoads.size(), recipe.size());
  const uint32_t guides = 1u << content::layers::kRivalGuide;
  for (size_t i = 0; i + 1 < level->createdRoads.size(); ++i) {
    const engine::BezierPath* path = level->createdRoads[i].Get();
    ASSERT_NE(path, nullptr);
    SCOPED_TRACE("segment " + std::to_string(i) + " (" + recipe[i] + ")");
    int failures = 0;
    for (float d = 0.0f; d <= path->Length() && failures < 3; d += 0.25f) {
      const Vec3 centre = path->GetPointAtDistance(d, engine::EndOfPathInstruction::Stop);
      const engine::Quat rotation = path->GetRotationAtDistance(d, engine::EndOfPathInstruction::Stop);
      const Vec3 up = rotation * Vec3(0, 1, 0);
      if (!RoadUnder(centre, up)) continue;  // a jump's gap
      for (float side : {-1.0f, 1.0f}) {
        const Vec3 across = rotation * Vec3(side, 0, 0);
        const auto wall = engine::Physics::Raycast(centre + up * 1.25f, across, 12.0f, guides);
        if (!wall) {
          ADD_FAILURE() << "no rivals' wall at " << d << " on the side " << side;
          ++failures;
          continue;
        }
        // As far out as a rival's centre gets along that wall, and a little further.
        const float reach = wall->distance - kRunnerRadius;
        if (!RoadUnder(centre + across * (reach + kMargin), up)) {
          ADD_FAILURE() << "a rival's centre reaches the road's edge at " << d << " on the side " << side << " ("
                        << reach << " out)";
          ++failures;
        }
      }
    }
  }
}

}  // namespace
