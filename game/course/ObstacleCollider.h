#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace game {

// On an obstacle variant's collider (tagged "Obstacle"): the runner it hurt last, so that it
// takes at most one part from a runner in a row. The body part keeps the rule.
// Formerly ObstacleColldier.
class ObstacleCollider : public engine::Component {
 public:
  bool enabledCol = true;
  int32_t lastPlayer = 0;

  void HideCollider(int id) { lastPlayer = id; }
};

}  // namespace game
