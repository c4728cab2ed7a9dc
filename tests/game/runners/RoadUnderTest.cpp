#include <gtest/gtest.h>

#include <cmath>

#include "game/runners/RoadUnder.h"
#include "platform/core/Engine.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathBuilder.h"

namespace {

using engine::Vec3;

// How far along the road a runner in the air has got: the road under it, seen from above, not
// the closest point in space, which over a drop lies behind it.
TEST(RoadUnder, IsWhereTheRoadLiesBelowNotTheClosestPoint) {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("road", 0);
  // 10 level along +Z, then down 8 over the next 10: a ramp's gap.
  auto* path = scene.CreateObject("Road")->AddComponent<engine::BezierPath>(
      engine::PathBuilder().Straight(10).Ramp(10, -8).Straight(5).Build());
  const float drop = std::sqrt(10.0f * 10.0f + 8.0f * 8.0f);
  struct Case {
    const char* what;
    Vec3 at;
    float distance;
  };
  const Case cases[] = {
      {"over the level start", {0, 3, 5}, 5.0f},
      {"off to one side of it", {2.5f, 3, 5}, 5.0f},
      {"high over the middle of the drop", {0, 6, 15}, 10.0f + drop * 0.5f},
      {"past the road's end", {0, 0, 40}, 10.0f + drop + 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(game::DistanceUnder(*path, c.at), c.distance, 0.05f);
  }
  EXPECT_LT(path->GetClosestDistanceAlongPath(Vec3(0, 6, 15)), 10.0f + drop * 0.5f - 3.0f)
      << "the closest point in space is well behind";
}

}  // namespace
