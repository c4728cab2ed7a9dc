#pragma once
#include <optional>
#include <string>

#include "game/flow/GameState.h"

namespace app {

// Between frames the game is in one of the states a run passes through: Start, Play, GameOver
// or Completed. Replay is a request that is never stored, and nothing sets Pause. Returns what
// is broken, or nothing.
std::optional<std::string> CheckGameState(game::GameState state);

}  // namespace app
