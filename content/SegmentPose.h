#pragma once
// Poses along a segment's path, in the segment root's own space (the path object is the root):
// where its coins, placement points and walls go.
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/path/BezierPath.h"

namespace content {

struct LocalPose {
  engine::Vec3 position;
  engine::Quat rotation;
};

// The pose at `distance` along the path, `side` to its right and `height` above it.
LocalPose PoseAt(const engine::BezierPath& path, const engine::GameObject& root, float distance, float side = 0.0f,
                 float height = 0.0f);

}  // namespace content
