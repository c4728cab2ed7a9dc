/*
 * Names the four directions of a swipe, with a text lookup.
 */
#pragma once
#include <cstdint>

namespace game {

enum class SwipeDirection : int32_t {
  Up = 0,
  Down = 1,
  Left = 2,
  Right = 3,
};

const char* SwipeDirectionName(SwipeDirection direction);

}  // namespace game
