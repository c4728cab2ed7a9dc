#pragma once
#include "platform/core/Component.h"

namespace engine {

// Settings for an element and everything under it. Groups nest: alphas multiply down the tree;
// any group with interactable off makes the buttons under it non-interactable; any group with
// blocksRaycasts off lets taps through to what lies below. A disabled group has no effect.
// An alpha of 0 hides but, as it should for fades, does not stop taps.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  CanvasGroup() = default;
  explicit CanvasGroup(float a) : alpha(a) {}
};

}  // namespace engine
