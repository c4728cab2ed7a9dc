#include "platform/anim/LoopTime.h"

#include <cmath>

namespace engine {
namespace {
// Below this many turns, turns * length has at most 53 significant bits (a float length has 24),
// so it is exact.
constexpr double kMaxTurns = 268435456.0;  // 2^28
}  // namespace

double LoopTime(double time, double length, double& turns) {
  if (time < length) return time;  // inside the first loop, fmod's answer is the time itself
  if (time < length * kMaxTurns) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      // time - turns * length is exact whenever it lands in [0, length): then turns is the true
      // count of whole loops and this is fmod's answer. Rounding cannot carry a wrong count into
      // that range, since 0 and length are themselves exact.
      if (turns >= 0.0 && turns <= kMaxTurns) {
        const double rest = time - turns * length;
        if (rest >= 0.0 && rest < length) return rest;
      }
      turns = std::floor(time / length);
    }
  }
  return std::fmod(time, length);
}

}  // namespace engine
