#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A row of slots for the chest keys the player holds, so the chest room is a goal in sight: a
// slot's first child is its key, shown when the slot is filled. The caption counts the keys
// against a full set ("CHEST KEYS 2/3"), also when more are held than there are slots.
class KeySlots : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> slots;
  engine::Ref<engine::Text> caption;
  // Show the stored keys whenever the row is shown (the home screen). Off where the screen
  // decides what to show (the level-complete screen adds the key its level brings).
  bool showStoredKeys = true;

  void Enabled() override;
  void Show(int keys);
  int ShownKeys() const { return shown_; }

  static std::string CaptionText(int keys);

 private:
  int shown_ = 0;
};

}  // namespace game
