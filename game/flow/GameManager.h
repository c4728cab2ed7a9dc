#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"
#include "game/flow/GameOverReason.h"
#include "game/flow/GameState.h"

namespace game {

class PanelManager;
class LevelManager;
class CoinManager;
class TapticManager;
class FileManager;
class Distance;

// The one component per scene that holds the state of the run and reaches the other managers on
// its own scene object. Reached through GameManager::Instance().
class GameManager : public engine::Component {
 public:
  GameManager();

  // One tracker per runner; the level sorts this very list in rank order.
  std::vector<engine::Ref<Distance>> distances;
  // The claimed manager: a weak reference, so a manager of an unloaded scene counts as absent.
  static engine::Ref<GameManager> instance;
  GameState gameState = GameState::Start;
  // Why the run was lost; read by the game-over screen.
  GameOverReason gameOverReason = GameOverReason::None;
  engine::Ref<PanelManager> panelManager;
  engine::Ref<LevelManager> levelManager;
  engine::Ref<CoinManager> coinManager;
  engine::Ref<TapticManager> tapticManager;
  engine::Ref<FileManager> fileManager;
  // The nickname pool the rivals' name tags draw from.
  std::vector<std::string> nicknames;  // formerly NickName

  static GameManager* Instance() { return instance.Get(); }

  // Replay reloads the scene and stores nothing; any other state is stored as it is.
  void SetState(GameState state);
  bool CheckState(GameState state) const { return gameState == state; }
  // Notes why the run is being lost, before the state becomes GameOver; once the run is over,
  // a later cause does not replace the first.
  void NoteGameOverReason(GameOverReason why) {
    if (!CheckState(GameState::GameOver) && gameOverReason == GameOverReason::None) gameOverReason = why;
  }
  // Reloads the active scene by its name.
  void Replay();
  // Draws a nickname without repetition within this scene load. With the pool used up (more
  // runners than nicknames) it names the runner "Runner N" rather than failing.
  std::string ChooseName();

  void Created() override;
  void Enabled() override;
  void Disabled() override;

 private:
  void OnAnalyticsInitialized();

  engine::Notification<>::Key analyticsHandler_ = 0;
  int extraNames_ = 0;
};

}  // namespace game
