#pragma once
#include <algorithm>

#include "platform/store/Prefs.h"

namespace game {

// "Key" in the store: the chest keys the player holds. Each completed level brings one; a full
// set opens the chest room, where a key opens a chest.
inline constexpr int kKeysPerSet = 3;

// The keys held; a missing or damaged (negative) value reads as none.
inline int StoredKeys() { return std::max(0, engine::Prefs().GetInt("Key", 0)); }
inline void StoreKeys(int keys) { engine::Prefs().SetInt("Key", std::max(0, keys)); }

}  // namespace game
