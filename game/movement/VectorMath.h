#pragma once
// The walker controller's vector helpers: parts of a vector along a direction and steady
// approaches to a target.
#include <cmath>

#include "platform/math/Math.h"

namespace game::vectormath {

// A direction is normalised first unless its squared length is exactly 1.
inline engine::Vec3 Unit(engine::Vec3 d) {
  const float sq = glm::dot(d, d);
  if (sq == 1.0f || sq == 0.0f) return d;
  return d / std::sqrt(sq);
}
// The part of v along d.
inline engine::Vec3 Extract(engine::Vec3 v, engine::Vec3 d) {
  const engine::Vec3 u = Unit(d);
  return u * glm::dot(v, u);
}
// v without its part along d.
inline engine::Vec3 Remove(engine::Vec3 v, engine::Vec3 d) { return v - Extract(v, d); }
// Steps value towards target by rate × delta, never past it.
inline float Toward(float value, float rate, float target, float delta) {
  if (value == target) return value;
  const float step = rate * delta;
  if (value < target) return value + step > target ? target : value + step;
  return value - step < target ? target : value - step;
}
// The same for a vector's length, keeping its direction.
inline engine::Vec3 TowardLength(engine::Vec3 v, float rate, float target, float delta) {
  const float length = glm::length(v);
  if (length == target) return v;
  if (length == 0.0f) return v;
  return (v / length) * Toward(length, rate, target, delta);
}
// v without the part that pushes into a surface of normal n (a unit vector): what the surface
// leaves of a motion against it. A motion away from it is kept whole.
inline engine::Vec3 RemoveInto(engine::Vec3 v, engine::Vec3 n) {
  const float into = glm::dot(v, n);
  return into < 0.0f ? v - n * into : v;
}
// v clamped to a length.
inline engine::Vec3 ClampLength(engine::Vec3 v, float maxLength) {
  const float length = glm::length(v);
  if (length <= maxLength || length == 0.0f) return v;
  return v * (maxLength / length);
}

}  // namespace game::vectormath
