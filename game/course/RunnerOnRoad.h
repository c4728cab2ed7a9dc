#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class BezierPath;
}

namespace game {

// The part of the player's runner that the level reads: the path of the road segment it runs
// on, which the level measures rivals against. The runner's own component carries it.
class RunnerOnRoad : public engine::Component {
 public:
  engine::Ref<engine::BezierPath> roadPath;
};

}  // namespace game
