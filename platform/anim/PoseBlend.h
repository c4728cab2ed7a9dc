#pragma once
#include <vector>

#include "platform/anim/AnimationTrack.h"
#include "platform/math/Math.h"

namespace engine {

class Transform;

// Weighted transform values gathered from several clips and written once: how an animator
// shows two states during a cross-fade, or two motions of a blend. Rotations are blended as
// quaternions (so a full turn blends with no turn as no turn), positions and scales linearly.
// Where the weights of a property add up to less than one, the rest is the value it has now.
// Holds raw transforms for one evaluation only.
class PoseBlend {
 public:
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  void Add(Transform& transform, TransformProperty property, Vec3 value, float weight);
  void AddRotation(Transform& transform, Quat rotation, float weight);
  void Apply() const;

 private:
  struct Entry {
    Transform* transform;
    TransformProperty property;
    Vec3 sum;
    Quat rotation;
    float weight;
  };
  Entry& Find(Transform& transform, TransformProperty property);
  std::vector<Entry> entries_;
};

}  // namespace engine
