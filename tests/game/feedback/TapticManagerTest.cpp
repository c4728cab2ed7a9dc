/*
 * Checks which preset an impact plays and on which frame, by giving the haptics service a sink
 * that records pulses instead of playing them. The fixture adds that sink to the full manager
 * scene, and tests reach the taptic manager through the game manager. A single impact plays inside
 * the call, while a pattern spreads its pulses over later frames, so the record is read after
 * stepping too.
 */
#include <gtest/gtest.h>

#include "platform/haptics/Haptics.h"
#include "tests/game/flow/SpineFixture.h"

using namespace flowtest;
using game::HapticTypes;

namespace {

struct Recording : engine::HapticSink {
  std::vector<std::pair<uint64_t, int>> played;  // (frame, preset)
  void Play(int preset) override { played.push_back({engine::Engine::Get().GetTime().FrameCount(), preset}); }
};

struct HapticsFixture : SpineFixture {
  std::shared_ptr<Recording> sink = std::make_shared<Recording>();
  // The base class is built first, so the engine is already running when the sink is set.
  HapticsFixture() { engine::Haptics::Get().SetSink(sink); }
  game::TapticManager& Taptic() { return *Manager().tapticManager; }
};

}  // namespace

TEST(TapticManager, PresetTable) {
  struct Case { int type; int preset; };
  // The last two rows go beyond 0 to 4 on either side, and both get preset 4, the same as type 0.
  for (Case c : {Case{0, 4}, Case{1, 5}, Case{2, 6}, Case{3, 3}, Case{4, 1}, Case{5, 4}, Case{-1, 4}})
    EXPECT_EQ(game::TapticManager::GetType(static_cast<HapticTypes>(c.type)), c.preset) << c.type;
}

TEST(TapticManager, OnePulseAtOnce) {
  HapticsFixture f;
  f.Taptic().Impact(HapticTypes::MediumImpact, 0, 1);
  ASSERT_EQ(f.sink->played.size(), 1u);
  EXPECT_EQ(f.sink->played[0].second, 5);
  f.Frames(3);
  EXPECT_EQ(f.sink->played.size(), 1u);
}

TEST(TapticManager, SuccessPatternIsFiveLightPulsesATenthApart) {
  HapticsFixture f;
  // One frame first puts the frame count at 1 when the pattern starts, so the pulses fall on
  // frames 1, 7, 13, 19 and 25.
  f.Frames();
  f.Taptic().ImpactPattern(HapticTypes::Success);
  f.Seconds(1);
  ASSERT_EQ(f.sink->played.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(f.sink->played[i].second, 4);
    EXPECT_EQ(f.sink->played[i].first, 1 + 6 * i) << "0.1 s is six frames at 60 fps";
  }
}

TEST(TapticManager, OtherPatternsAndZeroCountPlayNothing) {
  HapticsFixture f;
  for (HapticTypes t : {HapticTypes::LightImpact, HapticTypes::MediumImpact, HapticTypes::HeavyImpact})
    f.Taptic().ImpactPattern(t);
  f.Taptic().Impact(HapticTypes::HeavyImpact, 0.1f, 0);
  f.Taptic().Impact(HapticTypes::HeavyImpact, 0.1f, -3);
  f.Seconds(1);
  EXPECT_TRUE(f.sink->played.empty());
  // A pulse that does arrive shows that the silence above came from the calls and not from a sink
  // that was never reached.
  f.Taptic().ImpactPattern(HapticTypes::Failure);
  ASSERT_EQ(f.sink->played.size(), 1u);
  EXPECT_EQ(f.sink->played[0].second, 3);
}

TEST(TapticManager, UnsupportedDeviceStartsNothing) {
  HapticsFixture f;
  engine::Haptics::Get().SetSupported(false);
  f.Taptic().Impact(HapticTypes::Success, 0, 3);
  f.Seconds(1);
  EXPECT_TRUE(f.sink->played.empty());
  EXPECT_EQ(f.Scene().Sequences().LiveCount(), 0u);
}
