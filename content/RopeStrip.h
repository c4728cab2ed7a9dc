#pragma once
#include "platform/core/Component.h"

namespace content {

// Draws the rope on its object as a strip through its particles, each frame.
class RopeStrip : public engine::Component {
 public:
  void AfterFrame() override;
};

}  // namespace content
