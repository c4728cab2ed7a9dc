#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

// Scales a canvas with the screen: reference pixels to screen pixels. It sits on the canvas's
// object.
//
//  - Shrink (the default): the largest scale at which the whole reference fits, min(width /
//    reference width, height / reference height). A taller phone gets more room above and
//    below, a wider tablet more room at the sides, never a narrower canvas than the reference,
//    so a layout made for 1080 x 1920 fits every screen shape.
//  - MatchWidthOrHeight: the width and the height matched in log space, weighted by
//    matchWidthOrHeight (0: width only, 1: height only, 0.5: the geometric mean of both
//    ratios); a screen of another shape is met halfway between fitting its width and its
//    height, so one side of the reference may not fit.
//
// Both scale a 540 x 960 screen by 0.5.
class CanvasScaler : public Component {
 public:
  enum class ScreenMatchMode { Shrink, MatchWidthOrHeight };

  Vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Shrink;
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per reference pixel on a screen of this size.
  float ScaleFactor(Vec2 screenSize) const;
};

}  // namespace engine
