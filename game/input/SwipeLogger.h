#pragma once
#include "game/input/SwipeDetector.h"
#include "platform/core/Component.h"

namespace game {

// Writes every swipe's direction to the debug log. It listens from its creation until it is
// first disabled; enabling it again does not bring it back.
class SwipeLogger : public engine::Component {
 public:
  void SwipeDetect(SwipeData data);

  void Created() override;
  void Disabled() override;

 private:
  SwipeDetector::SwipeKey handler_ = 0;
};

}  // namespace game
