#pragma once
#include "game/course/RunnerOnRoad.h"

namespace game {

// The part of the player's runner that the finger-follow controller touches: the flag that
// says the runner has strayed off the road sideways. The runner's own component carries it.
class RunnerOutFlag : public RunnerOnRoad {
 public:
  bool isOut = false;
};

}  // namespace game
