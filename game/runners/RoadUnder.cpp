#include "game/runners/RoadUnder.h"

#include <algorithm>
#include <cmath>

#include "platform/path/BezierPath.h"

namespace game {
namespace {

float FlatDistance(const engine::BezierPath& path, float d, engine::Vec3 point) {
  const engine::Vec3 p = path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop);
  return std::hypot(p.x - point.x, p.z - point.z);
}

// The best distance in [from, to] at `step` apart, both ends included.
float Scan(const engine::BezierPath& path, engine::Vec3 point, float from, float to, float step) {
  float best = from;
  float bestDistance = FlatDistance(path, from, point);
  const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
  for (int i = 1; i <= steps; ++i) {
    const float d = i == steps ? to : from + step * static_cast<float>(i);
    const float distance = FlatDistance(path, d, point);
    if (distance < bestDistance) {
      best = d;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

float DistanceUnder(const engine::BezierPath& path, engine::Vec3 point) {
  // A coarse pass over the whole path, then a fine one round its best: a road segment is a few
  // dozen units long and this runs once a jump.
  constexpr float kCoarse = 0.5f;
  constexpr float kFine = 0.02f;
  const float length = path.Length();
  const float rough = Scan(path, point, 0.0f, length, kCoarse);
  return Scan(path, point, std::max(0.0f, rough - kCoarse), std::min(length, rough + kCoarse), kFine);
}

}  // namespace game
