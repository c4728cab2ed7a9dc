/*
 * Turns raw generator outputs into ranged numbers, points, colours and identifiers. All draws
 * share one generator, so a result depends on the seed and on the draws made before it. The HSV
 * conversion draws nothing.
 */
#include "platform/math/Random.h"

#include <cmath>

namespace engine {

void Random::Seed(uint64_t seed) {
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  gen_.seed(seq);
}

int Random::Range(int min, int max) {
  // Drawn before the range check, so an empty range still advances the sequence.
  const uint32_t r = NextU32();
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift keeps the draw to one generator step; bias is below 2^-32 per value.
  const uint64_t offset = (static_cast<uint64_t>(r) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

float Random::Range(float min, float max) {
  // 24 bits of a float mantissa, with 2^24 itself allowed so that max is reachable.
  const uint32_t k = NextU32() % ((1u << 24) + 1u);
  const float t = static_cast<float>(k) / static_cast<float>(1u << 24);
  return min + (max - min) * t;
}

float Random::Value() {
  // The 24 bits kept fit a float exactly, so the largest result stays below 1.
  const uint32_t k = NextU32() >> 8;
  return static_cast<float>(k) / static_cast<float>(1u << 24);
}

// Redraws until a point of the cube falls inside the sphere, so the number of generator steps
// varies.
Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec4 Random::ColorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax) {
  const float h = Range(hueMin, hueMax);
  const float s = Range(satMin, satMax);
  const float v = Range(valMin, valMax);
  return HSVToRGB(h, s, v);
}

std::array<uint64_t, 2> Random::Guid() {
  std::array<uint64_t, 2> g{};
  for (auto& half : g) half = (static_cast<uint64_t>(NextU32()) << 32) | NextU32();
  return g;
}

Vec4 HSVToRGB(float h, float s, float v) {
  // Wraps the hue: 1.25 and -0.75 both become 0.25.
  h = h - std::floor(h);
  const float c = v * s;
  const float hp = h * 6.0f;
  const float x = c * (1.0f - std::abs(std::fmod(hp, 2.0f) - 1.0f));
  Vec3 rgb(0.0f);
  if (hp < 1) rgb = {c, x, 0};
  else if (hp < 2) rgb = {x, c, 0};
  else if (hp < 3) rgb = {0, c, x};
  else if (hp < 4) rgb = {0, x, c};
  else if (hp < 5) rgb = {x, 0, c};
  else rgb = {c, 0, x};
  const float m = v - c;
  return Vec4(rgb + Vec3(m), 1.0f);
}

}  // namespace engine
