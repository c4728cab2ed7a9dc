#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// Keeps a cloud layer over a followed object (normally the player's runner) and turns it slowly
// about its own vertical axis. Without anything to follow it stays as it is.
class SCS : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Player;
  float CloudsSpeed = 0.0f;  // degrees per second

  void EachFrame() override;
};

}  // namespace game
