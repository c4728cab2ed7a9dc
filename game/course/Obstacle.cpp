/*
 * Draws one list entry from the game's random stream and activates it, leaving the others as they
 * are; an unset entry shows nothing.
 */
#include "game/course/Obstacle.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

void Obstacle::FirstFrame() {
  if (obstacles.empty()) {
    engine::LogError("obstacle '{}' has no variants to show", GetGameObject().Name());
    return;
  }
  const int index = engine::Engine::Get().GameRandom().Range(0, static_cast<int>(obstacles.size()));
  if (engine::GameObject* variant = obstacles[static_cast<size_t>(index)].Get()) variant->SetActive(true);
}

}  // namespace game
