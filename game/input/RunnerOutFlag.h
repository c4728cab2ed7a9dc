#pragma once
#include "platform/core/Component.h"

namespace game {

// The part of the player's runner that the finger-follow controller touches: the flag that
// says the runner has strayed off the road sideways. The runner's own component carries it.
class RunnerOutFlag : public engine::Component {
 public:
  bool isOut = false;
};

}  // namespace game
