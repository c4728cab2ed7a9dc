#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// A runner's distance tracker: how far it has come along the segment it is on. The level ranks
// the runners by these.
class Distance : public engine::Component {
 public:
  float distanceTravelled = 0.0f;
  float allDistance = 0.0f;
  bool isPlayer = false;
  engine::Ref<engine::GameObject> titem;
};

}  // namespace game
