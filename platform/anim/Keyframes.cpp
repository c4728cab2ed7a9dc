#include "platform/anim/Keyframes.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

float Mix(float a, float b, float u) { return a + (b - a) * u; }
Vec3 Mix(Vec3 a, Vec3 b, float u) { return a + (b - a) * u; }
// Keys a few tens of degrees apart: normalised linear blending is as good as spherical to
// the eye and much cheaper, taken the short way.
Quat Mix(Quat a, Quat b, float u) {
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a + (b - a) * u);
}

template <class Key>
auto SampleKeys(const std::vector<Key>& keys, double time, decltype(Key::value) none) -> decltype(Key::value) {
  if (keys.empty()) return none;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key after `time`; the one before it is at or before `time`, so the span is never empty.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](double t, const Key& k) { return t < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float u = static_cast<float>((time - a.time) / (b.time - a.time));
  return Mix(a.value, b.value, u);
}

}  // namespace

float Sample(const std::vector<FloatKey>& keys, double time) { return SampleKeys(keys, time, 0.0f); }
Vec3 Sample(const std::vector<VectorKey>& keys, double time) { return SampleKeys(keys, time, Vec3(0.0f)); }
Quat Sample(const std::vector<RotationKey>& keys, double time) { return SampleKeys(keys, time, kIdentityRotation); }

}  // namespace engine
