/*
 * Picks a label's text once from its own list, drawing on the game's random stream.
 */
#include "game/screens/RandomName.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/WorldTextLabel.h"

namespace game {

void RandomName::FirstFrame() {
  // The upper bound is exclusive: three names give 0 to 2.
  const int index = engine::Engine::Get().GameRandom().Range(0, static_cast<int>(names.size()));
  if (names.empty()) {
    engine::LogWarning("label '{}' has no names to pick from", GetGameObject().Name());
    return;
  }
  if (engine::WorldTextLabel* label = nameText.Get()) label->text = names[static_cast<size_t>(index)];
}

}  // namespace game
