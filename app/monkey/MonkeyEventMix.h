#pragma once
#include <array>
#include <optional>

#include "app/monkey/MonkeyEvent.h"

namespace engine {
class Random;
}

namespace app {

// How often the monkey acts and what it does: in each frame, with a chance of 5 %, one event
// whose kind is drawn by these shares. One draw from the monkey's own stream per frame.
class MonkeyEventMix {
 public:
  // Out of kDraws: an event when the draw falls below kEventDraws.
  static constexpr int kDraws = 10000;
  static constexpr int kEventDraws = 500;
  // Per cent of the events, in the order of MonkeyEvent.
  // Steering that follows the road takes a share of its own, so that races end both ways and
  // the level-complete screen, the chest room and its purchases come under the watch too.
  static constexpr std::array<int, static_cast<size_t>(MonkeyEvent::Count)> kShares{26, 12, 1, 2, 2, 1, 56};

  // This frame's event, or none.
  static std::optional<MonkeyEvent> Draw(engine::Random& random);
};

}  // namespace app
