#pragma once
#include "platform/core/Component.h"

namespace content {

// On the finish line: the HUD's progress bar measures the player's way to it. The line is made
// when the level assembles its road, after the scene was built, so it hands itself to the bar.
class FinishMarker : public engine::Component {
 public:
  void Created() override;
};

}  // namespace content
