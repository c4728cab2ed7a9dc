/*
 * Checks where a haptic preset goes: to the installed sink, to the debug log when there is none,
 * or nowhere while haptics are switched off. A recording sink and a captured log stand at the two
 * ends, so each test can show both that a preset arrived and that it did not arrive elsewhere.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/haptics/HapticPreset.h"
#include "platform/haptics/Haptics.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class RecordingSink : public HapticSink {
 public:
  void Play(int preset) override { played.push_back(preset); }
  std::vector<int> played;
};

}  // namespace

TEST(Haptics, PresetsReachTheSinkInOrderOnlyWhileSupported) {
  Engine engine(1);
  Haptics& haptics = Haptics::Get();
  auto sink = std::make_shared<RecordingSink>();
  haptics.SetSink(sink);
  EXPECT_TRUE(haptics.IsSupported());
  haptics.Play(HapticPreset::MediumImpact);
  haptics.Play(HapticPreset::LightImpact);
  haptics.Play(HapticPreset::Success);

  haptics.SetSupported(false);
  EXPECT_FALSE(haptics.IsSupported());
  haptics.Play(HapticPreset::HeavyImpact);
  haptics.Play(HapticPreset::Failure);

  haptics.SetSupported(true);
  haptics.Play(HapticPreset::Failure);
  // Failure was played twice but 3 appears once: presets played while unsupported are dropped, not
  // kept for later.
  EXPECT_EQ(sink->played, (std::vector<int>{5, 4, 1, 3}));
}

TEST(Haptics, WithoutADeviceSinkPresetsGoToTheDebugLog) {
  Engine engine(1);
  testsupport::LogCapture log;
  Haptics& haptics = Haptics::Get();
  haptics.Play(HapticPreset::MediumImpact);
  EXPECT_EQ(log.Count(spdlog::level::debug, "haptic preset 5"), 1);

  auto sink = std::make_shared<RecordingSink>();
  haptics.SetSink(sink);
  haptics.Play(HapticPreset::HeavyImpact);
  // Removing the sink brings the log route back, so the sink holds only the 6 and the log gets the
  // 4.
  haptics.SetSink(nullptr);
  haptics.Play(HapticPreset::LightImpact);
  EXPECT_EQ(sink->played, (std::vector<int>{6}));
  EXPECT_EQ(log.Count(spdlog::level::debug, "haptic preset 6"), 0);
  EXPECT_EQ(log.Count(spdlog::level::debug, "haptic preset 4"), 1);

  haptics.SetSupported(false);
  haptics.Play(HapticPreset::LightImpact);
  // The shorter text matches any preset number. The two lines are those for 5 and 4, so the
  // unsupported play was not logged either.
  EXPECT_EQ(log.Count(spdlog::level::debug, "haptic preset"), 2);
}
