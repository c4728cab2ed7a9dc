/*
 * Lights one key per slot from the left and writes the count beside them, treating a negative
 * count as zero.
 */
#include "game/rewards/KeySlots.h"

#include <algorithm>

#include "game/progress/StoreKeys.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

void KeySlots::Enabled() {
  if (showStoredKeys) Show(StoredKeys());
}

void KeySlots::Show(int keys) {
  shown_ = std::max(0, keys);
  for (size_t i = 0; i < slots.size(); ++i) {
    engine::GameObject* slot = slots[i].Get();
    engine::GameObject* key = slot ? slot->GetChild(0) : nullptr;
    // With 2 keys, slots 0 and 1 light up; with 5 keys and three slots all light up.
    if (key) key->SetActive(static_cast<int>(i) < shown_);
  }
  if (engine::Text* t = caption.Get()) t->text = CaptionText(shown_);
}

std::string KeySlots::CaptionText(int keys) {
  return "CHEST KEYS " + std::to_string(std::max(0, keys)) + "/" + std::to_string(kKeysPerSet);
}

}  // namespace game
