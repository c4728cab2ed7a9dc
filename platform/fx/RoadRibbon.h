#pragma once
#include <span>

#include "platform/fx/Mesh.h"

namespace engine {

// A road surface along a path: at each point a cross-section `width` wide, its top at the
// point and `thickness` deep, turned by that point's rotation (+X across the road, +Y up).
// Gives a top, a bottom, two sides and end caps, each with its own flat normals across the
// road. Uses the first min(points, rotations) entries; fewer than two gives an empty mesh.
Mesh BuildRoadRibbon(std::span<const Vec3> points, std::span<const Quat> rotations, float width, float thickness);

}  // namespace engine
