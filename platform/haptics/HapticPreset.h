#pragma once

namespace engine {

// The haptics platform's preset numbers, as the game's requests name them.
struct HapticPreset {
  static constexpr int Success = 1;
  static constexpr int Failure = 3;
  static constexpr int LightImpact = 4;
  static constexpr int MediumImpact = 5;
  static constexpr int HeavyImpact = 6;
};

}  // namespace engine
