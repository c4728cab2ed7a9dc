#pragma once
#include <cstdint>

namespace game {

// A runner's body condition, derived from the parts it still has.
enum class HealthState : int32_t {
  normal = 0,
  oneLegMissing = 1,
  twoLegsMissing = 2,
  torsoMissing = 3,  // no rule assigns it
  onlyhead = 4,
  onlytorso = 5,
  onlychest = 6,
  dead = 7,     // the player's runner has lost its last part
  rolling = 8,  // no rule assigns it
};

}  // namespace game
