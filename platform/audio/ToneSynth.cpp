/*
 * Renders a recipe in two passes: the tones are added into one shared buffer of doubles, then the
 * whole buffer is scaled by its loudest value. Within a tone, each sample takes its frequency from
 * the glide, its value from the wave or the noise source, and its level from the envelope. Nothing
 * is clipped while mixing, so tone volumes only set a balance.
 */
#include "platform/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// xorshift32: tiny, and the same numbers on every platform (unlike <random>'s distributions).
class NoiseSource {
 public:
  // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;  // [-1, 1]
  }

 private:
  uint32_t state_;
};

// The ratio form needs both ends above zero; otherwise the glide is linear. Halfway from 200 to
// 800 Hz is 400 by ratio, but would be 500 linearly.
double GlideHz(const Tone& tone, double progress) {
  if (tone.fromHz > 0.0 && tone.toHz > 0.0) return tone.fromHz * std::pow(tone.toHz / tone.fromHz, progress);
  return tone.fromHz + (tone.toHz - tone.fromHz) * progress;
}

// The factors multiply, so attack and release may overlap: with 0.01 s of each in a 0.01 s tone,
// the middle gets 0.5 * 0.5, before any decay.
double Envelope(const Tone& tone, double t) {
  const double attack = std::max(tone.attack, kMinAttack);
  const double release = std::max(tone.release, kMinRelease);
  const double progress = std::clamp(t / tone.duration, 0.0, 1.0);
  const double rise = std::min(1.0, t / attack);
  const double fall = tone.decayPower > 0.0 ? std::pow(1.0 - progress, tone.decayPower) : 1.0;
  const double end = std::clamp((tone.duration - t) / release, 0.0, 1.0);
  return rise * fall * end;
}

// Odd harmonics at 1/k, as many as fit under the rate's Nyquist limit (with some room).
double SoftSquare(double phase, double hz, int sampleRate) {
  double sum = 0.0;
  for (int k = 1; k <= 7; k += 2) {
    // At 44100 Hz the limit is 19845 Hz: a 5000 Hz tone keeps k = 1 and 3 (15000 Hz) and drops 5
    // (25000 Hz).
    if (k * hz > 0.45 * sampleRate) break;
    sum += std::sin(k * phase) / k;
  }
  return sum * (4.0 / std::numbers::pi);
}

double Triangle(double phase) { return (2.0 / std::numbers::pi) * std::asin(std::sin(phase)); }

void AddTone(const Tone& tone, int sampleRate, std::vector<double>& mix) {
  if (tone.duration <= 0.0) return;
  const auto first = static_cast<size_t>(std::llround(std::max(0.0, tone.start) * sampleRate));
  const auto count = static_cast<size_t>(std::llround(tone.duration * sampleRate));
  NoiseSource noise(tone.seed);
  double phase = 0.0;
  double filtered = 0.0;
  // Start and length round separately and can pass the buffer's end: 10.5 + 10.5 samples become 11
  // + 11, in a buffer of 21.
  for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double hz = GlideHz(tone, t / tone.duration);
    double value = 0.0;
    switch (tone.wave) {
      case Wave::Sine: value = std::sin(phase); break;
      case Wave::Triangle: value = Triangle(phase); break;
      case Wave::Square: value = SoftSquare(phase, hz, sampleRate); break;
      case Wave::Noise: {
        const double white = noise.Next();
        if (hz <= 0.0) {
          value = white;
        } else {
          // One-pole low-pass: a thud is noise with the top taken off.
          filtered += (1.0 - std::exp(-kTwoPi * hz / sampleRate)) * (white - filtered);
          value = filtered;
        }
        break;
      }
    }
    mix[first + i] += value * tone.volume * Envelope(tone, t);
    // Advancing the phase, not computing sin(2 pi f t), keeps a glide free of jumps.
    phase = std::fmod(phase + kTwoPi * hz / sampleRate, kTwoPi);
  }
}

}  // namespace

std::vector<int16_t> RenderTones(const SoundRecipe& recipe, int sampleRate) {
  if (sampleRate < 1 || recipe.tones.empty()) return {};
  double end = 0.0;
  for (const Tone& tone : recipe.tones) end = std::max(end, std::max(0.0, tone.start) + std::max(0.0, tone.duration));
  std::vector<double> mix(static_cast<size_t>(std::llround(end * sampleRate)), 0.0);
  for (const Tone& tone : recipe.tones) AddTone(tone, sampleRate, mix);

  double loudest = 0.0;
  for (double v : mix) loudest = std::max(loudest, std::abs(v));
  std::vector<int16_t> samples(mix.size(), 0);
  // Silence has no peak to scale by; dividing by zero here would turn the samples into NaN.
  if (loudest <= 0.0) return samples;
  const double scale = std::clamp(recipe.peak, 0.0, 1.0) * 32767.0 / loudest;
  for (size_t i = 0; i < mix.size(); ++i)
    samples[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale), -32767L, 32767L));
  return samples;
}

}  // namespace engine
