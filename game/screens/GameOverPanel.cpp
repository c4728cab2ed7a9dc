/*
 * Fills the game-over panel each time it is enabled, from the reason and the coin count the game
 * manager holds at that moment, then reveals the retry text and, a second later, the replay
 * button.
 */
#include "game/screens/GameOverPanel.h"

#include "game/flow/CoinManager.h"
#include "game/flow/GameManager.h"
#include "game/screens/StagedReveal.h"
#include "platform/analytics/Analytics.h"
#include "platform/ui/Text.h"

namespace game {

void GameOverPanel::Enabled() {
  const GameManager* gm = GameManager::Instance();
  // Without a manager the reason is None and the coin count 0, so the panel still shows valid
  // text.
  const GameOverReason why = gm ? gm->gameOverReason : GameOverReason::None;
  if (engine::Text* t = reasonText.Get()) {
    t->text = ReasonText(why);
    // None gives an empty text, which hides the whole line.
    t->GetGameObject().SetActive(!t->text.empty());
  }
  const CoinManager* coins = gm ? gm->coinManager.Get() : nullptr;
  if (engine::Text* t = lostText.Get()) t->text = LostCoinsText(coins ? coins->LevelCoin() : 0);
  StartSequence(WaitAndEnable(0.0f, tryAgainText));
  StartSequence(WaitAndEnable(1.0f, replayButton));
  if (engine::Analytics::IsInitialized()) engine::Analytics::LevelCompleted();
}

void GameOverPanel::Replay() {
  if (GameManager* gm = GameManager::Instance()) gm->Replay();
}

std::string GameOverPanel::ReasonText(GameOverReason why) {
  switch (why) {
    case GameOverReason::LostEveryPart: return "You lost every part";
    case GameOverReason::FellOffRoad: return "You fell off the road";
    case GameOverReason::BallShrank: return "Your ball shrank away";
    case GameOverReason::None: break;
  }
  return "";
}

// Zero or less gives "No coins lost", 1 gives "1 coin lost" and 5 gives "5 coins lost".
std::string GameOverPanel::LostCoinsText(int coins) {
  if (coins <= 0) return "No coins lost";
  return std::to_string(coins) + (coins == 1 ? " coin lost" : " coins lost");
}

}  // namespace game
