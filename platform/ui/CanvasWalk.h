#pragma once
#include <functional>

#include "platform/ui/RectFrame.h"

namespace engine {

class Canvas;
class GameObject;

// One element met on a walk down a canvas, laid out, with the groups above it applied.
struct UiNode {
  GameObject* object = nullptr;
  RectFrame frame;
  float alpha = 1.0f;          // the product of the enabled groups' alphas, on it and above
  bool interactable = true;    // no enabled group on it or above has interactable off
  bool blocksRaycasts = true;  // no enabled group on it or above has blocksRaycasts off
};

// Visits the canvas's object and its active descendants in pre-order (draw order), laying each
// out and storing its rectangle in its RectTransform. Objects marked for destruction are
// skipped with their subtrees. The walk is the layout: everything that reads the canvas walks it.
void WalkCanvas(Canvas& canvas, Vec2 screenSize, const std::function<void(const UiNode&)>& visit);

}  // namespace engine
