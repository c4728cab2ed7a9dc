#pragma once
#include "platform/core/Component.h"

namespace game {

// Switches the game between slow motion (a quarter of normal speed) and normal speed. It changes
// the time scale only: physics keeps its step length and takes fewer steps.
class SlowmoToggler : public engine::Component {
 public:
  static constexpr float kSlowScale = 0.25f;

  void Slowmo(bool slowmo);
};

}  // namespace game
