#include "game/flow/TapticManager.h"

#include "game/progress/StoreKeys.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/Prefs.h"

namespace game {

int TapticManager::GetType(HapticTypes type) {
  // Presets: success 1, failure 3, light 4, medium 5, heavy 6. Values 1 to 4 index this table
  // from 1; anything else is a light impact.
  static constexpr int kTable[] = {5, 6, 3, 1};
  const int v = static_cast<int>(type);
  if (v >= 1 && v <= 4) return kTable[v - 1];
  return 4;
}

namespace {

// The player's haptics switch: off counts as a device without haptics.
bool Supported() {
  return engine::Haptics::Get().IsSupported() && SettingOn(kHapticsOnKey);
}

}  // namespace

void TapticManager::Impact(HapticTypes type, float delay, int count) {
  if (!Supported()) return;
  StartSequence(ImpactSequence(type, delay, count));
}

void TapticManager::ImpactPattern(HapticTypes type) {
  if (type == HapticTypes::Success) Impact(HapticTypes::LightImpact, 0.1f, 5);
  else if (type == HapticTypes::Failure) Impact(HapticTypes::Failure, 0.0f, 1);
}

engine::Sequence TapticManager::ImpactSequence(HapticTypes type, float delay, int count) {
  for (int i = 0; i < count; ++i) {
    engine::Haptics::Get().Play(GetType(type));
    co_await engine::WaitSeconds(delay);
  }
}

}  // namespace game
