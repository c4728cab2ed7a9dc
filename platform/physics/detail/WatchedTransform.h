#pragma once
// Internal: a transform that carries colliders of one world. When it changes it puts itself on
// the world's list of changed transforms (once until the list is drained), so a sync visits
// what moved instead of every collider.
#include <vector>

#include "platform/core/Transform.h"

namespace engine::physics_detail {

struct ColliderState;

struct WatchedTransform final : TransformWatcher {
  WatchedTransform(Transform& watched, std::vector<WatchedTransform*>& changedList)
      : transform(watched), changed(changedList) {}

  void TransformChanged() override {
    if (queued) return;
    queued = true;
    changed.push_back(this);
  }

  Transform& transform;
  std::vector<WatchedTransform*>& changed;
  std::vector<ColliderState*> colliders;  // registered with the world, on this transform
  bool queued = false;
};

}  // namespace engine::physics_detail
