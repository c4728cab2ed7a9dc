#pragma once
#include <string>

#include "platform/math/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAlignment.h"

namespace engine {

// One thing for the renderer to draw on the canvas, already laid out. A draw list is in draw
// order: canvases by sort order then creation, each in pre-order, and on one object its Images
// and Texts in the order they were added. Draw each over the ones before.
struct UiDrawItem {
  enum class Kind { Image, Text };

  Kind kind = Kind::Image;
  Rect rect;                          // screen pixels, y up; a filled image's full rectangle
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA: the element's colour with alpha x group opacity
  int canvasSortOrder = 0;

  // Image
  std::string sprite;       // empty: a plain rectangle of the colour
  float fillAmount = 1.0f;  // 0..1: draw the left fraction of rect, sprite u from 0 to this

  // Text
  std::string text;
  float fontPixels = 0.0f;  // line height in screen pixels (fontSize x canvas scale x scale)
  TextAlignment alignment = TextAlignment::Center;

  // The part of rect a filled image covers.
  Rect FilledRect() const { return {rect.min, Vec2(rect.min.x + rect.Width() * fillAmount, rect.max.y)}; }
};

}  // namespace engine
