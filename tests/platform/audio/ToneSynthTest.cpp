/*
 * Renders small recipes through RenderTones at 44100 samples a second and measures the 16-bit
 * samples that come back. Two measures carry most of the checks: the largest magnitude in a range
 * stands for loudness, and the number of sign changes stands for pitch or brightness. The cases
 * cover pitch, glides, ramps at both ends, scaling to the peak, seeded noise, placement in time
 * and empty input. No golden data is kept, so every expected number follows from the recipe
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/audio/ToneSynth.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;

// An end past the buffer is clamped to its size, so the default covers everything, and an empty
// range gives 0.
int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

// Compares each sample with the one before it, hence the start at from + 1. Zero counts as
// positive, so silence has no crossings; a sine crosses twice per cycle.
int ZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < std::min(to, s.size()); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

SoundRecipe OneTone(Tone tone, double peak = 0.5) { return {{tone}, peak}; }

}  // namespace

TEST(ToneSynth, SineHasItsPitchLengthAndPeak) {
  const auto s = RenderTones(OneTone({.wave = Wave::Sine, .duration = 0.5, .fromHz = 440, .toHz = 440, .decayPower = 0}), kRate);
  ASSERT_EQ(s.size(), static_cast<size_t>(kRate / 2));
  // 0.5 * 32767 is 16383.5, which rounds up.
  EXPECT_EQ(Peak(s), 16384);  // 0.5 of full scale, rounded
  // 440 Hz over half a second crosses zero about 440 times.
  EXPECT_NEAR(ZeroCrossings(s, 0, s.size()), 440, 3);
}

TEST(ToneSynth, GlidesMoveThePitchTheWayTheyAsk) {
  struct Case { double from, to; };
  for (const Case c : {Case{200, 800}, Case{800, 200}}) {
    const auto s = RenderTones(OneTone({.wave = Wave::Triangle, .duration = 0.4, .fromHz = c.from, .toHz = c.to, .decayPower = 0}), kRate);
    // 0.4 s is 17640 samples, so a quarter is 4410. A linear glide from 200 to 800 Hz would
    // average 275 Hz in the first quarter and 725 Hz in the last, which clears the factor of two.
    const size_t quarter = s.size() / 4;
    const int early = ZeroCrossings(s, 0, quarter);
    const int late = ZeroCrossings(s, s.size() - quarter, s.size());
    if (c.to > c.from) EXPECT_GT(late, 2 * early) << c.from << " -> " << c.to;
    else EXPECT_GT(early, 2 * late) << c.from << " -> " << c.to;
  }
}

TEST(ToneSynth, EveryWaveStartsAndEndsWithoutAClick) {
  for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Noise}) {
    // A loud, held tone asking for no attack or release at all still gets the minimum ramps.
    const auto s = RenderTones(OneTone({.wave = w, .duration = 0.2, .fromHz = 1000, .toHz = 1000, .attack = 0, .decayPower = 0,
                                        .release = 0}, 1.0), kRate);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.front(), 0) << static_cast<int>(w);
    // Integer division gives 327, so the last sample may be up to about 1% of full scale away from
    // zero.
    EXPECT_LE(std::abs(static_cast<int>(s.back())), 32767 / 100) << static_cast<int>(w);
    EXPECT_EQ(Peak(s), 32767) << static_cast<int>(w);  // full scale, never past it
  }
}

TEST(ToneSynth, OverlappingTonesAreScaledToThePeakNotClipped) {
  // Ten loud tones stacked on each other would sum to ten times full scale.
  SoundRecipe r;
  r.peak = 0.8;
  for (int i = 0; i < 10; ++i) r.tones.push_back({.wave = Wave::Square, .duration = 0.1, .fromHz = 300, .toHz = 300, .volume = 5});
  const auto s = RenderTones(r, kRate);
  // 0.8 * 32767 is 26213.6, rounded to 26214; the tones' own volume of 5 has no say in the final
  // peak.
  EXPECT_EQ(Peak(s), 26214);
}

TEST(ToneSynth, NoiseIsTheSameOnEveryRunAndFollowsItsSeed) {
  const Tone noise{.wave = Wave::Noise, .duration = 0.05, .fromHz = 0, .toHz = 0, .seed = 7};
  Tone other = noise;
  other.seed = 8;
  EXPECT_EQ(RenderTones(OneTone(noise), kRate), RenderTones(OneTone(noise), kRate));
  EXPECT_NE(RenderTones(OneTone(noise), kRate), RenderTones(OneTone(other), kRate));
}

TEST(ToneSynth, LowPassedNoiseIsDullerThanWhiteNoise) {
  const auto white = RenderTones(OneTone({.wave = Wave::Noise, .duration = 0.2, .fromHz = 0, .toHz = 0, .decayPower = 0}), kRate);
  const auto dull = RenderTones(OneTone({.wave = Wave::Noise, .duration = 0.2, .fromHz = 300, .toHz = 300, .decayPower = 0}), kRate);
  EXPECT_GT(ZeroCrossings(white, 0, white.size()), 4 * ZeroCrossings(dull, 0, dull.size()));
}

TEST(ToneSynth, TonesSitWhereTheyStartAndTheBufferEndsWithTheLast) {
  // The later tone is listed first, so neither the placement nor the length may depend on list
  // order. The length is the latest end, 0.1 + 0.05 s, or 6615 samples.
  SoundRecipe r{{{.wave = Wave::Sine, .start = 0.1, .duration = 0.05, .fromHz = 500, .toHz = 500},
                 {.wave = Wave::Sine, .start = 0.0, .duration = 0.02, .fromHz = 500, .toHz = 500}},
                0.5};
  const auto s = RenderTones(r, kRate);
  ASSERT_EQ(s.size(), static_cast<size_t>(0.15 * kRate));
  EXPECT_GT(Peak(s, 0, 882), 0);                  // the first tone, 0 to 20 ms
  EXPECT_EQ(Peak(s, 882, 4410), 0);               // the gap, 20 to 100 ms
  EXPECT_GT(Peak(s, 4410, s.size()), 16000);      // the second, from 100 ms
}

TEST(ToneSynth, NothingToRenderGivesAnEmptyBuffer) {
  EXPECT_TRUE(RenderTones({}, kRate).empty());
  // A zero sample rate is accepted and gives no samples.
  EXPECT_TRUE(RenderTones(OneTone({}), 0).empty());
  // A silent recipe has its length but no sound, and does not divide by its zero peak.
  const auto silent = RenderTones(OneTone({.duration = 0.01, .volume = 0}), kRate);
  EXPECT_EQ(silent.size(), 441u);
  EXPECT_EQ(Peak(silent), 0);
}
