#pragma once
#include <string>

#include "game/flow/GameOverReason.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The game-over screen: its message at once, with why the run was lost and the run's coins that
// went with it, and its replay button a second later.
class GameOverPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tryAgainText;
  engine::Ref<engine::GameObject> replayButton;
  engine::Ref<engine::Text> reasonText;  // "You fell off the road"; hidden when no cause is known
  engine::Ref<engine::Text> lostText;    // "12 coins lost": a lost run banks nothing

  void Enabled() override;
  // The replay button's action: reloads the scene, the same level again.
  void Replay();

  static std::string ReasonText(GameOverReason why);
  static std::string LostCoinsText(int coins);
};

}  // namespace game
