#pragma once
#include <cstdint>

namespace game {

// The kinds of prize a chest of the chest room hides.
enum class PrizeType : int32_t {
  Normal = 0,  // draws a coin amount and sends a burst of coins to the room's counter
  Best = 1,    // the big prize: its amount is fixed by its template
};

}  // namespace game
