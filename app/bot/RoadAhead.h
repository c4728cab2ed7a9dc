#pragma once
#include <span>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class BezierPath;
class Collider;
}  // namespace engine
namespace game {
class Level;
}

// What the bot reads of the road to decide where to run.
namespace app {

struct RoadPoint {
  engine::Vec3 point{0.0f};
  engine::Vec3 direction{0.0f, 0.0f, 1.0f};  // of travel, flat (y = 0) and of unit length
};

// The point `ahead` units further along the road than the runner's closest point on its
// segment's path, carried on into the segments the level placed after it; past the last one,
// its end. `ahead` 0 gives the runner's own place on the road.
RoadPoint PointAhead(const game::Level* level, const engine::BezierPath& segment, engine::Vec3 runner, float ahead);

// The aim moved `shift` sideways (across `direction`) away from the nearest obstacle collider
// ahead of the runner within `radius` of it; unchanged when there is none. An obstacle dead on
// the aim line is passed on the side the runner is already on, else on the left.
engine::Vec3 AwayFromObstacles(engine::Vec3 aim, engine::Vec3 direction, engine::Vec3 runner,
                               std::span<const engine::Ref<engine::Collider>> obstacles, float radius, float shift);

// The flat right-hand side of a direction of travel.
engine::Vec3 RightOf(engine::Vec3 direction);

}  // namespace app
