#pragma once
#include "platform/math/Math.h"

namespace engine {
class BezierPath;
}

namespace game {

// The distance along a path of its point nearest to `point` seen from above (heights left
// out): how far along the road a runner in the air has got. The path's closest point in space
// can lie far behind a runner high over a road that drops away.
float DistanceUnder(const engine::BezierPath& path, engine::Vec3 point);

}  // namespace game
