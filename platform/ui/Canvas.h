#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

class GameObject;

// The root of a UI tree, covering the whole screen. Its children, laid out by their
// RectTransforms, are drawn in pre-order (a later element covers an earlier one). Canvases are
// drawn in order of sortOrder, then of their objects' creation; a canvas drawn later is on top.
// A Canvas under another canvas is just part of that canvas's tree.
//
// Without a CanvasScaler on its object a canvas uses one reference pixel per screen pixel.
// The canvas's own RectTransform, if any, is ignored: the canvas is the screen.
class Canvas : public Component {
 public:
  int sortOrder = 0;

  Canvas() = default;
  explicit Canvas(int order) : sortOrder(order) {}

  // Makes sure the UI service runs (clicks, layout) once a canvas exists.
  void Created() override;

  // Screen pixels per reference pixel now (the scaler's factor for the current screen).
  float ScaleFactor() const;
  // Its size in reference pixels: the screen divided by the scale factor.
  Vec2 ReferenceSize() const;
};

// Adds a Canvas with a CanvasScaler (1080 x 1920, shrink to fit) and a RectTransform to an object:
// the usual screen-space canvas.
Canvas* AddCanvas(GameObject& object, int sortOrder = 0);

}  // namespace engine
