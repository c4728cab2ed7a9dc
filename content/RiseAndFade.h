#pragma once
#include "platform/core/Component.h"

namespace content {

// A short-lived world label (a coin's "+1"): it turns to face the camera, rises and fades out,
// and then destroys its object.
class RiseAndFade : public engine::Component {
 public:
  float lifetime = 0.5f;
  float riseSpeed = 3.0f;  // units per second

  void FirstFrame() override;
  void EachFrame() override;

 private:
  float age_ = 0.0f;
};

}  // namespace content
