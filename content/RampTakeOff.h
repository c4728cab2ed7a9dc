#pragma once
// Where a ramp's road ends and a runner leaves it: an empty object by this name on the ramp
// segment, so tools that judge a race (which jumps came from a ramp) find the ramps without
// knowing the segments. It stands in the middle of the road's end, facing along the road; its
// scale's x is the road's width there, so the take-off is the line across its local x.
#include "platform/core/GameObject.h"
#include "platform/path/BezierPath.h"

namespace content {

inline constexpr const char* kTakeOffName = "Take-off";

void PlaceRampTakeOff(engine::GameObject& root, const engine::BezierPath& path, float distance, float width);

// How far a point is from the take-off line of such a marker.
float DistanceFromTakeOff(const engine::GameObject& marker, engine::Vec3 point);

}  // namespace content
