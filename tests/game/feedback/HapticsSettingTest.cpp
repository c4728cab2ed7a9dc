#include <gtest/gtest.h>

#include "game/progress/StoreKeys.h"
#include "platform/haptics/Haptics.h"
#include "tests/game/flow/SpineFixture.h"

using namespace flowtest;
using game::HapticTypes;

namespace {

struct Recording : engine::HapticSink {
  int played = 0;
  void Play(int) override { ++played; }
};

}  // namespace

// With the player's haptics switch off the phone counts as one without haptics: no pulse, no
// sequence; on again, pulses come as before.
TEST(HapticsSetting, OffMeansNoPulsesAtAll) {
  SpineFixture f;
  auto sink = std::make_shared<Recording>();
  engine::Haptics::Get().SetSink(sink);
  game::TapticManager& taptic = *f.Manager().tapticManager;
  engine::Prefs().SetInt(game::kHapticsOnKey, 0);
  taptic.Impact(HapticTypes::MediumImpact, 0, 1);
  taptic.ImpactPattern(HapticTypes::Success);
  f.Frames(60);
  EXPECT_EQ(sink->played, 0);
  engine::Prefs().SetInt(game::kHapticsOnKey, 1);
  taptic.Impact(HapticTypes::MediumImpact, 0, 1);
  EXPECT_EQ(sink->played, 1);
}
