#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

// The rectangle of a UI element, relative to its parent's rectangle (the canvas: the whole
// screen). Units are reference pixels (the canvas's reference resolution, 1080 x 1920); the
// canvas scaler turns them into screen pixels.
//
//  - anchorMin, anchorMax: corners of the anchor box, as fractions (0..1) of the parent rect,
//    (0,0) its bottom-left. Equal anchors pin the element to a point; apart, it stretches.
//  - sizeDelta: the element's size minus the anchor box's size (equal anchors: its size).
//  - pivot: the point of the element, as fractions of its own size, that anchoredPosition
//    places and that scaling is about.
//  - anchoredPosition: the pivot's offset from the anchor box's point at the pivot's fractions.
//
// So, in the parent's units: size = (anchorMax - anchorMin) * parentSize + sizeDelta, and the
// pivot sits at lerp(anchorBoxMin, anchorBoxMax, pivot) + anchoredPosition. The object's local
// scale (x, y) scales the element and everything under it about the pivot; rotation is ignored
// by layout and hit-testing. An object under a canvas without a RectTransform lays out as a
// full stretch of its parent (a plain grouping object).
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};
  // Meant to sit over other elements of its screen (a badge on a card's corner, a burst of
  // coins, a full-screen flash or shade): the layout checks let it, and everything under it,
  // overlap what lies outside it. Layout itself ignores it.
  bool overlay = false;

  RectTransform() = default;
  // A point-anchored element of a given size.
  RectTransform(Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.0f))
      : anchorMin(anchor), anchorMax(anchor), anchoredPosition(position), sizeDelta(size) {}

  // Pins both anchors to one point of the parent.
  void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  // Fills the parent, with insets (reference pixels) left, bottom, right, top. It places the
  // current pivot, so set the pivot first.
  void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

  // The screen rectangle from the last layout (step 9 of a frame, or a query that laid out
  // since). Ui::ScreenRect() computes a fresh one.
  const Rect& LastScreenRect() const { return laidOut_; }
  // Written by the layout only.
  void StoreLaidOutRect(const Rect& r) { laidOut_ = r; }

 private:
  Rect laidOut_;
};

}  // namespace engine
