#pragma once
#include <cstdint>

namespace game {

// The swing planes of the finger-follow rotate controller.
enum class RotateDirection : int32_t {
  RotateZ = 0,
  RotateY = 1,
  RotateX = 2,
};

}  // namespace game
