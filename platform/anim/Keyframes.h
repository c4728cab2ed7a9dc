#pragma once
#include <vector>

#include "platform/math/Math.h"

namespace engine {

// A value at a time of a clip, in seconds from its start.
struct FloatKey {
  float time;
  float value;
};
struct VectorKey {
  float time;
  Vec3 value;
};
struct RotationKey {
  float time;
  Quat value;
};

// The value of a key list at a time: linear between neighbouring keys, held at the first key
// before it and at the last key after it. The keys are sorted by time. An empty list gives zero.
float Sample(const std::vector<FloatKey>& keys, double time);
Vec3 Sample(const std::vector<VectorKey>& keys, double time);
// Rotations turn the short way between keys (normalised linear blending: keys are meant to be
// well under a half turn apart).
Quat Sample(const std::vector<RotationKey>& keys, double time);

}  // namespace engine
