#include "platform/camera/CameraNoise.h"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/math/Rotation.h"

namespace engine {
namespace {
// The waves' shares of a channel; they add up to 1.
constexpr float kWeight[] = {0.65f, 0.35f};
}  // namespace

void CameraNoise::Created() {
  Random& visual = GetScene().GetEngine().VisualRandom();
  for (int c = 0; c < kChannels; ++c) {
    for (int w = 0; w < kWaves; ++w) {
      // Second waves run faster than the first, each channel a little apart from the others.
      rate_[c][w] = visual.Range(0.8f, 1.25f) * (w == 0 ? 1.0f : 2.3f);
      phase_[c][w] = visual.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    }
  }
}

void CameraNoise::EachFrame() {
  const Time& time = GetScene().GetEngine().GetTime();
  time_ += time.UnscaledDelta() * static_cast<double>(time.TimeScale()) * frequencyGain;
}

float CameraNoise::Channel(int channel) const {
  double sum = 0.0;
  for (int w = 0; w < kWaves; ++w) {
    // In double: the noise clock runs for hours, and a float phase would lose its fraction.
    const double angle = 2.0 * std::numbers::pi * frequency * rate_[channel][w] * time_ + phase_[channel][w];
    sum += kWeight[w] * std::sin(angle);
  }
  return static_cast<float>(sum);
}

void CameraNoise::Shake(Vec3& position, Quat& rotation) const {
  // Gain 0 must leave the pose bit for bit, not merely close to it.
  if (amplitudeGain == 0.0f) return;
  const Vec3 move = positionAmplitude * amplitudeGain * Vec3(Channel(0), Channel(1), Channel(2));
  const Vec3 turn = rotationAmplitude * amplitudeGain * Vec3(Channel(3), Channel(4), Channel(5));
  position += rotation * move;
  rotation = glm::normalize(rotation * EulerRotation(turn));
}

}  // namespace engine
