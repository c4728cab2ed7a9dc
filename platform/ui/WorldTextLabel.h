#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/TextAlignment.h"

namespace engine {

// A text label in the 3D world (the runners' name tags): plain data the renderer draws. The
// label lies in its object's local XY plane, centred on the object's position, and reads right
// from its +Z side, so a label whose forward points at the camera faces the player.
// size is the height of a line in world units (times the object's scale).
class WorldTextLabel : public Component {
 public:
  std::string text;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA, 0..1
  float size = 0.5f;
  TextAlignment alignment = TextAlignment::Center;

  WorldTextLabel() = default;
  explicit WorldTextLabel(std::string content, float lineHeight = 0.5f) : text(std::move(content)), size(lineHeight) {}
};

}  // namespace engine
