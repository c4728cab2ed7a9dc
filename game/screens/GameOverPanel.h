#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The game-over screen: its message at once, its replay button a second later.
class GameOverPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tryAgainText;
  engine::Ref<engine::GameObject> replayButton;

  void Enabled() override;
  // The replay button's action: reloads the scene, the same level again.
  void Replay();
};

}  // namespace game
