#pragma once
#include <cstdint>

namespace game {

// Which way the alternative controllers move their object: sideways only, forward and back
// only, freely in the ground plane, or along fixed directions.
enum class ControllerDirection : int32_t {
  Horizontal = 0,
  Vertical = 1,
  Both = 2,
  Line = 3,
};

}  // namespace game
