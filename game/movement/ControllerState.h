#pragma once
#include <cstdint>

namespace game {

// The walker controller's movement state. The runners treat Falling as a jump start and
// Grounded as a landing.
enum class ControllerState : int32_t {
  Grounded = 0,
  Sliding = 1,
  Falling = 2,
  Rising = 3,
  Jumping = 4,
};

}  // namespace game
