#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundRecipes.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

double Rms(const std::vector<int16_t>& s) {
  double sum = 0.0;
  for (int16_t v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// Zero crossings per second over [from, to) of the buffer, as fractions of its length.
double CrossingRate(const std::vector<int16_t>& s, double from, double to) {
  const auto a = static_cast<size_t>(from * static_cast<double>(s.size()));
  const auto b = static_cast<size_t>(to * static_cast<double>(s.size()));
  int n = 0;
  for (size_t i = a + 1; i < b; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n / (static_cast<double>(b - a) / kRate);
}

std::vector<Sound> AllSounds() {
  std::vector<Sound> all;
  for (int i = 0; i < kSoundCount; ++i) all.push_back(static_cast<Sound>(i));
  return all;
}

}  // namespace

// What every effect must be to play well on top of a race: short, clearly audible, under full
// scale so a few can sound together, and free of clicks at both ends.
TEST(SoundRecipes, EveryEffectIsShortAudibleUnclippedAndFadesOut) {
  for (Sound sound : AllSounds()) {
    SCOPED_TRACE(std::string(SoundName(sound)));
    const auto s = SynthesiseSound(sound, kRate);
    const double seconds = static_cast<double>(s.size()) / kRate;
    EXPECT_GE(seconds, 0.02);
    EXPECT_LE(seconds, 1.5);
    const int peak = Peak(s, 0, s.size());
    EXPECT_GE(peak, 32767 / 4);          // audible
    EXPECT_LE(peak, 32767 * 3 / 4);      // headroom for the mix
    EXPECT_GT(Rms(s), 0.05 * peak);      // a sound, not one spike
    EXPECT_LE(std::abs(static_cast<int>(s.front())), peak / 50);
    const size_t tail = kRate * 3 / 1000;  // the last 3 ms
    EXPECT_LE(Peak(s, s.size() - tail, s.size()), peak / 10);
  }
}

TEST(SoundRecipes, EffectsAreRepeatableAndFollowTheRate) {
  for (Sound sound : AllSounds()) {
    SCOPED_TRACE(std::string(SoundName(sound)));
    const auto a = SynthesiseSound(sound, kRate);
    EXPECT_EQ(a, SynthesiseSound(sound, kRate));
    // A device at another rate gets the same effect in the same time.
    const auto b = SynthesiseSound(sound, 48000);
    EXPECT_NEAR(static_cast<double>(b.size()) / 48000, static_cast<double>(a.size()) / kRate, 0.001);
  }
}

TEST(SoundRecipes, EffectsDifferFromEachOther) {
  const auto all = AllSounds();
  std::vector<std::vector<int16_t>> made;
  for (Sound sound : all) made.push_back(SynthesiseSound(sound, kRate));
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      EXPECT_NE(made[i], made[j]) << SoundName(all[i]) << " and " << SoundName(all[j]);
}

// The character each effect promises: a pickup and a jump rise, losing and a hit fall.
TEST(SoundRecipes, RisingAndFallingEffectsGoTheirWay) {
  struct Case { Sound sound; bool rises; };
  for (const Case c : {Case{Sound::Pickup, true}, Case{Sound::Jump, true}, Case{Sound::Lose, false}}) {
    SCOPED_TRACE(std::string(SoundName(c.sound)));
    const auto s = SynthesiseSound(c.sound, kRate);
    const double early = CrossingRate(s, 0.05, 0.3);
    const double late = CrossingRate(s, 0.6, 0.85);
    if (c.rises) EXPECT_GT(late, 1.3 * early);
    else EXPECT_LT(late, early / 1.3);
  }
}

TEST(SoundNames, NamesRoundTripAndUnknownNamesFindNothing) {
  for (Sound sound : AllSounds()) EXPECT_EQ(SoundFromName(SoundName(sound)), sound);
  EXPECT_EQ(SoundName(Sound::ChestOpen), "ChestOpen");
  EXPECT_FALSE(SoundFromName("coin").has_value());  // names are exact
  EXPECT_FALSE(SoundFromName("").has_value());
}
