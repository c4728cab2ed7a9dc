#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// Keeps a cloud layer over a followed object (normally the player's runner) and turns it slowly
// about its own vertical axis. Without anything to follow it stays as it is.
// Formerly SCS.
class CloudLayer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  float cloudsSpeed = 0.0f;  // degrees per second

  void EachFrame() override;
};

}  // namespace game
