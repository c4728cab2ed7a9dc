#pragma once
#include <cstdint>

namespace game {

// Why the player's run was lost, as the game-over screen tells it. The first cause wins: a
// runner that lost its last part and then fell still lost its parts first.
enum class GameOverReason : int32_t {
  None = 0,           // not lost (yet), or lost by a way the game does not name
  LostEveryPart = 1,  // the last body part was knocked off
  FellOffRoad = 2,    // the runner touched the ground below the road
  BallShrank = 3,     // the ball shrank away in a flight
};

}  // namespace game
