#pragma once
#include "platform/core/Component.h"

namespace content {

// On a runner's name tag: fades the tag out as it comes near the camera, so the tags of rivals
// just behind the player do not fill the bottom of the screen. The nickname's alpha and the
// flag's size go from full at `shownFrom` units from the camera to nothing at `hiddenWithin`.
class TagNearFade : public engine::Component {
 public:
  float hiddenWithin = 7.0f;
  float shownFrom = 9.5f;

  void AfterFrame() override;
};

}  // namespace content
