#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

// Scales a canvas with the screen: reference pixels to screen pixels. It sits on the canvas's
// object. The scale matches the width and the height in log space, weighted by
// matchWidthOrHeight (0: width only, 1: height only, 0.5: the geometric mean of both ratios),
// so a 540 x 960 screen scales a 1080 x 1920 reference by 0.5, and a screen of another shape
// is met halfway between fitting its width and its height.
class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per reference pixel on a screen of this size.
  float ScaleFactor(Vec2 screenSize) const;
};

}  // namespace engine
