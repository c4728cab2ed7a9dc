#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/TextAlignment.h"

namespace engine {

// A line of text in the element's rectangle, centred vertically, aligned horizontally.
// fontSize is in reference pixels (the height of a line), scaled with the canvas.
class Text : public Component {
 public:
  std::string text;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA, 0..1
  float fontSize = 36.0f;
  TextAlignment alignment = TextAlignment::Center;

  Text() = default;
  explicit Text(std::string content, float size = 36.0f) : text(std::move(content)), fontSize(size) {}
};

}  // namespace engine
