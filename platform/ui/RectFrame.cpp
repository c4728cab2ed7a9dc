/*
 * Lays out elements one parent-to-child step at a time: ForScreen makes the root frame and Child
 * derives each further one, so positions and scales accumulate down the tree.
 */
#include "platform/ui/RectFrame.h"

#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// The settings that matter to layout, with a full stretch for an object that has none.
struct Placement {
  Vec2 anchorMin{0.0f};
  Vec2 anchorMax{1.0f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{0.0f};
};

Placement PlacementOf(const RectTransform* r) {
  if (!r) return {};
  return {r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta};
}

}  // namespace

RectFrame RectFrame::ForScreen(Vec2 screenSize, float scaleFactor) {
  // Written as a negated test so that NaN is caught too; the division below needs a nonzero
  // factor.
  if (!(scaleFactor > 0.0f)) scaleFactor = 1.0f;
  RectFrame f;
  f.origin = screenSize * 0.5f;
  f.scale = Vec2(scaleFactor);
  f.localMax = screenSize * (0.5f / scaleFactor);
  f.localMin = -f.localMax;
  return f;
}

// Must use the same pivot arithmetic as Child, less anchoredPosition.
Vec2 RectFrame::AnchorReference(const RectTransform& rect) const {
  const Vec2 parentSize = localMax - localMin;
  const Vec2 boxMin = localMin + rect.anchorMin * parentSize;
  const Vec2 boxMax = localMin + rect.anchorMax * parentSize;
  return boxMin + (boxMax - boxMin) * rect.pivot;
}

RectFrame RectFrame::Child(const RectTransform* rect, Vec2 localScale) const {
  const Placement p = PlacementOf(rect);
  const Vec2 parentSize = localMax - localMin;
  const Vec2 boxMin = localMin + p.anchorMin * parentSize;
  const Vec2 boxMax = localMin + p.anchorMax * parentSize;
  // In a parent spanning -540 to 540, anchors 0 and 1 with sizeDelta -40 give a width of 1040.
  const Vec2 size = boxMax - boxMin + p.sizeDelta;
  const Vec2 pivotAt = boxMin + (boxMax - boxMin) * p.pivot + p.anchoredPosition;
  RectFrame child;
  child.origin = ToScreen(pivotAt);
  child.scale = scale * localScale;
  // The pivot is the child's local 0, so a pivot of 0.25 and a width of 100 give -25 to 75.
  child.localMin = -p.pivot * size;
  child.localMax = (Vec2(1.0f) - p.pivot) * size;
  return child;
}

Vec2 RectFrame::ToLocal(Vec2 screen) const {
  const Vec2 d = screen - origin;
  return Vec2(scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f);
}

}  // namespace engine
