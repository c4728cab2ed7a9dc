#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

// Hand-held shake for a virtual camera on the same object: a smooth wobble of the camera's
// position (along its own axes) and rotation, scaled by `amplitudeGain` and sped up by
// `frequencyGain`. The game raises the gain for a moment (a hit) and sets it back to 0, which
// leaves the shot's pose exactly as it is. The wobble's phases come from the engine's visual
// random stream, so shaking never changes a race.
class CameraNoise : public Component {
 public:
  float amplitudeGain = 1.0f;
  float frequencyGain = 1.0f;
  // The shake at gain 1: units along the camera's right, up and forward, and degrees about them.
  Vec3 positionAmplitude{0.05f, 0.05f, 0.02f};
  Vec3 rotationAmplitude{0.5f, 0.5f, 0.3f};
  float frequency = 8.0f;  // Hz at frequency gain 1

  // Adds the shake at the current noise time to a pose.
  void Shake(Vec3& position, Quat& rotation) const;
  // The noise clock: scaled seconds times the frequency gain.
  double NoiseTime() const { return time_; }

  void Created() override;
  void EachFrame() override;

 private:
  static constexpr int kChannels = 6;  // position x, y, z, rotation x, y, z
  static constexpr int kWaves = 2;     // waves summed per channel, so it does not look periodic
  // One channel's value in [-1, 1] at the current noise time.
  float Channel(int channel) const;

  std::array<std::array<float, kWaves>, kChannels> rate_{};   // frequency multipliers
  std::array<std::array<float, kWaves>, kChannels> phase_{};  // radians
  double time_ = 0.0;
};

}  // namespace engine
