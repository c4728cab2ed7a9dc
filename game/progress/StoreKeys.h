#pragma once
#include <algorithm>

#include "platform/store/Prefs.h"

// Every key the game keeps in the preferences store, with the reads that say how a missing or
// damaged value is taken. A player's progress lives under these names in files already on
// phones, so a key is never renamed.
namespace game {

inline constexpr const char* kCoinKey = "Coin";              // the banked coin total
inline constexpr const char* kChestKeysKey = "Key";          // chest keys held
inline constexpr const char* kLevelKey = "Level";            // the level number shown to the player
inline constexpr const char* kLevelIndexKey = "LevelIndex";  // the template to play next
inline constexpr const char* kSessionKey = "Session";        // completions so far; drives bonus levels
inline constexpr const char* kLevelUpKey = "LevelUp";        // 1: skip the home screen once
inline constexpr const char* kSkinIndexKey = "SkinIndex";    // the skin the manager has selected
inline constexpr const char* kSkinChoiceKey = "SkinChoice";  // the player's own pick of a skin
inline constexpr const char* kSoundOnKey = "SoundOn";        // settings: 1 on, 0 off
inline constexpr const char* kHapticsOnKey = "HapticsOn";

// A completed level brings one chest key; a full set opens the chest room.
inline constexpr int kKeysPerSet = 3;
// Settings are on until the player says no.
inline constexpr int kSettingOnByDefault = 1;

// The banked coins; a missing or damaged (negative) value reads as none.
inline int StoredCoins() { return std::max(0, engine::Prefs().GetInt(kCoinKey, 0)); }

// The chest keys held; a missing or damaged (negative) value reads as none.
inline int StoredKeys() { return std::max(0, engine::Prefs().GetInt(kChestKeysKey, 0)); }
inline void StoreKeys(int keys) { engine::Prefs().SetInt(kChestKeysKey, std::max(0, keys)); }

// The level number and the session count; a missing value, or one below 1, reads as 1.
inline int StoredLevel() { return std::max(1, engine::Prefs().GetInt(kLevelKey, 1)); }
inline int StoredSession() { return std::max(1, engine::Prefs().GetInt(kSessionKey, 1)); }

// An on/off setting (kSoundOnKey, kHapticsOnKey): anything but 0 is on.
inline bool SettingOn(const char* key) { return engine::Prefs().GetInt(key, kSettingOnByDefault) != 0; }

}  // namespace game
