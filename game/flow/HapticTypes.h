#pragma once
#include <cstdint>

namespace game {

// The game's five kinds of haptic feedback.
enum class HapticTypes : int32_t {
  LightImpact = 0,
  MediumImpact = 1,
  HeavyImpact = 2,
  Failure = 3,
  Success = 4,
};

}  // namespace game
