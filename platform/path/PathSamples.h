#pragma once
#include <vector>

#include "platform/math/Math.h"

namespace engine {

// Evenly spaced points along a path with the path's rotation at each (+Z along the path, +Y
// its up, +X to the right): what a road ribbon is built from. Both lists have the same length.
struct PathSamples {
  std::vector<Vec3> points;
  std::vector<Quat> rotations;
};

}  // namespace engine
