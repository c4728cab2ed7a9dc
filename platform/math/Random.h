#pragma once
#include <array>
#include <cstdint>
#include <random>

#include "platform/math/Math.h"

namespace engine {

// The engine's own draws over one seeded generator. The standard distributions differ between
// standard libraries, so every draw here is computed from raw 32-bit outputs by our own rules.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32() { return static_cast<uint32_t>(gen_()); }
  // Integer in [min, max); min when max <= min (the generator still advances once).
  int Range(int min, int max);
  // Float in [min, max], both ends possible.
  float Range(float min, float max);
  // Float in [0, 1).
  float Value();
  Vec3 InsideUnitSphere();
  // A colour from hue, saturation and value ranges (each in 0..1), alpha 1.
  Vec4 ColorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax);
  // A random 128-bit identifier, as two 64-bit halves.
  std::array<uint64_t, 2> Guid();

 private:
  std::mt19937 gen_;
};

Vec4 HSVToRGB(float h, float s, float v);

}  // namespace engine
