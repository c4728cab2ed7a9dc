/*
 * Reveals the screen's parts on timers and passes a replay request to the game manager.
 */
#include "game/screens/GameOverPanel.h"

#include "game/flow/GameManager.h"
#include "game/screens/StagedReveal.h"
#include "platform/analytics/Analytics.h"

namespace game {

void GameOverPanel::Enabled() {
  StartSequence(WaitAndEnable(0.0f, tryAgainText));
  // Both timers start together, so this second counts from enabling.
  StartSequence(WaitAndEnable(1.0f, replayButton));
  if (engine::Analytics::IsInitialized()) engine::Analytics::LevelCompleted();
}

void GameOverPanel::Replay() {
  if (GameManager* gm = GameManager::Instance()) gm->Replay();
}

}  // namespace game
