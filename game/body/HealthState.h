#pragma once
#include <cstdint>

namespace game {

// A runner's body condition, derived from the parts it still has.
enum class HealthState : int32_t {
  normal = 0,
  oneLegMissing = 1,
  twoLegsMissing = 2,
  torsoMissing = 3,  // no rule assigns it
  onlyHead = 4,  // onlyHead, onlyTorso, onlyChest: formerly onlyhead, onlytorso, onlychest
  onlyTorso = 5,
  onlyChest = 6,
  dead = 7,     // the player's runner has lost its last part
  rolling = 8,  // no rule assigns it
};

}  // namespace game
