#pragma once
#include <string>

#include "platform/math/Math.h"

namespace engine {

// The shapes the canvas draws its sprites as: the project makes its artwork from these rather
// than from image files.
enum class SpriteShape { RoundedRect, Pill, Circle, Ring, Diamond, Star };

// How a named sprite looks. Sizes are fractions of the smaller side of the image's rectangle,
// so a sprite looks the same at any size. The image's colour multiplies `color` (and the
// glyph's colour), so one white sprite can be tinted many ways.
struct SpriteStyle {
  SpriteShape shape = SpriteShape::RoundedRect;
  Vec4 color{1.0f};
  float cornerRadius = 0.25f;            // RoundedRect
  float outlineWidth = 0.0f;             // a border inside the edge; Ring: the ring's thickness
  Vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.35f};
  float shine = 0.0f;                    // 0..1: a lighter upper half, for buttons
  float shadow = 0.0f;                   // 0..1: a soft drop shadow below the shape
  std::string glyph;                     // optional text drawn in the middle ("$", a star)
  Vec4 glyphColor{1.0f};
  float glyphScale = 0.6f;               // glyph line height as a fraction of the rectangle's height
};

}  // namespace engine
