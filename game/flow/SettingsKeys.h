#pragma once
// The player's settings in the preferences store: 1 on, 0 off, on until the player says no.
namespace game {

inline constexpr const char* kSoundOnKey = "SoundOn";
inline constexpr const char* kHapticsOnKey = "HapticsOn";
inline constexpr int kSettingOnByDefault = 1;

}  // namespace game
