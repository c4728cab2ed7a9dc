/*
 * Lets four states pass and turns the others into a message with the state's number and name.
 */
#include "app/invariants/StateInvariant.h"

#include <spdlog/fmt/fmt.h>

namespace app {

std::optional<std::string> CheckGameState(game::GameState state) {
  switch (state) {
    case game::GameState::Start:
    case game::GameState::Play:
    case game::GameState::GameOver:
    case game::GameState::Completed:
      return std::nullopt;
    // These leave the switch for the message, as would a value outside the enumerators.
    case game::GameState::Replay:
    case game::GameState::Pause:
      break;
  }
  return fmt::format("the state is Start, Play, GameOver or Completed between frames: it is {} ({})",
                     static_cast<int>(state), game::GameStateName(state));
}

}  // namespace app
