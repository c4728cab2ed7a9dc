#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

// A sprite drawn over the element's rectangle, tinted by colour. An empty sprite name draws a
// plain rectangle of the colour. fillAmount draws only the left part of it (0: nothing, 1: all),
// cropping the sprite rather than squeezing it: progress bars and timers.
class Image : public Component {
 public:
  std::string sprite;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA, 0..1
  float fillAmount = 1.0f;

  Image() = default;
  explicit Image(std::string spriteName, Vec4 tint = Vec4(1.0f)) : sprite(std::move(spriteName)), color(tint) {}

  // Sets the element's sizeDelta to the sprite's size from the SpriteCatalog. False, with a
  // warning, when the sprite is unknown or the object has no RectTransform.
  bool SetNativeSize();
};

}  // namespace engine
