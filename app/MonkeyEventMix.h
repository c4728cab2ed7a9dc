#pragma once
#include <array>
#include <optional>

#include "app/MonkeyEvent.h"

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
  static constexpr std::array<int, static_cast<size_t>(MonkeyEvent::Count)> kShares{40, 20, 30, 5, 3, 2};

  // This frame's event, or none.
  static std::optional<MonkeyEvent> Draw(engine::Random& random);
};

}  // namespace app
