#include "platform/anim/Keyframes.h"

#include <algorithm>

namespace engine {
namespace {

template <class Key>
auto SampleKeys(const std::vector<Key>& keys, double time) -> decltype(Key::value) {
  using Value = decltype(Key::value);
  if (keys.empty()) return Value(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key after `time`; the one before it is at or before `time`, so the span is never empty.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](double t, const Key& k) { return t < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float u = static_cast<float>((time - a.time) / (b.time - a.time));
  return a.value + (b.value - a.value) * u;
}

}  // namespace

float Sample(const std::vector<FloatKey>& keys, double time) { return SampleKeys(keys, time); }
Vec3 Sample(const std::vector<VectorKey>& keys, double time) { return SampleKeys(keys, time); }

}  // namespace engine
