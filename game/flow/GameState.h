#pragma once
#include <cstdint>

namespace game {

// The state of a run. A plain value: writers set it, readers poll it, nobody is notified.
enum class GameState : int32_t {
  Start = 0,      // before the race: home screen or countdown; the value at every scene load
  Play = 1,       // the race runs
  GameOver = 2,   // the player's runner has failed
  Completed = 3,  // the player's runner has finished
  Replay = 4,     // a request that reloads the scene, never stored
  Pause = 5,      // declared, never used
};

const char* GameStateName(GameState state);

}  // namespace game
