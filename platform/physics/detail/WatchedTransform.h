#pragma once
// Internal: a transform that carries colliders or bodies of one world. When it changes it puts
// itself on the world's list of changed transforms (once until the list is drained) and marks the
// world as out of date, so a sync visits what moved instead of everything, and a cast after
// nothing moved skips the sync altogether.
#include <vector>

#include "platform/core/Transform.h"

namespace engine::physics_detail {

struct BodyState;
struct ColliderState;

struct WatchedTransform final : TransformWatcher {
  WatchedTransform(Transform& watched, std::vector<WatchedTransform*>& changedList, bool& worldDirty)
      : transform(watched), changed(changedList), dirty(worldDirty) {}

  void TransformChanged() override {
    dirty = true;
    if (queued) return;
    queued = true;
    changed.push_back(this);
  }

  Transform& transform;
  std::vector<WatchedTransform*>& changed;
  bool& dirty;
  std::vector<ColliderState*> colliders;  // registered with the world, on this transform
  std::vector<BodyState*> bodies;         // the same for rigid bodies (one at most in practice)
  bool queued = false;
};

}  // namespace engine::physics_detail
