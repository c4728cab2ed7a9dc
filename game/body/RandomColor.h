#pragma once
#include "platform/core/Component.h"

namespace game {

// Gives its object's renderer a random colour within hue, saturation and value bounds, once,
// when created.
class RandomColor : public engine::Component {
 public:
  float hueMin = 0.0f;
  float hueMax = 0.0f;
  float saturationMin = 0.0f;
  float saturationMax = 0.0f;
  float valueMin = 0.0f;
  float valueMax = 0.0f;

  void Created() override;
};

}  // namespace game
