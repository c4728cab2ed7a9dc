#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/anim/Keyframes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

// The transform properties a track can drive, all local to the parent.
enum class TransformProperty { LocalPosition, LocalScale, LocalEulerAngles };

// Drives any float through a setter: a canvas group's opacity, an image colour's alpha. The
// setter is the content's, so anim needs to know nothing of the UI.
struct FloatTrack {
  std::function<void(float)> setter;
  std::vector<FloatKey> keys;
};

// Drives a transform property of an object: the animator's own object when `target` is unset;
// a target that has been destroyed is left alone.
struct TransformTrack {
  std::optional<Ref<GameObject>> target;
  TransformProperty property = TransformProperty::LocalPosition;
  std::vector<VectorKey> keys;
};

// Drives the local rotation of an object (the animator's own when `target` is unset) through
// rotation keys: for poses that turn far, where Euler angles would flip.
struct RotationTrack {
  std::optional<Ref<GameObject>> target;
  std::vector<RotationKey> keys;
};

}  // namespace engine
