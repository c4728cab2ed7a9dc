#pragma once
#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace engine {

class RectTransform;

// The layout step from a parent to a child, as plain math. A frame maps an element's local
// units (reference pixels, its pivot at 0) to the screen: screen = origin + scale * local; the
// element's own rectangle is [localMin, localMax] in those units.
struct RectFrame {
  Vec2 origin{0.0f};
  Vec2 scale{1.0f};
  Vec2 localMin{0.0f};
  Vec2 localMax{0.0f};

  // The canvas: the whole screen, scaleFactor screen pixels per reference pixel.
  static RectFrame ForScreen(Vec2 screenSize, float scaleFactor);
  // A child laid out by its RectTransform (nullptr: a full stretch) and scaled by its object's
  // local scale (x, y).
  RectFrame Child(const RectTransform* rect, Vec2 localScale) const;

  Rect ScreenRect() const { return Rect::FromCorners(ToScreen(localMin), ToScreen(localMax)); }
  Vec2 ToScreen(Vec2 local) const { return origin + scale * local; }
  // The local point under a screen point; a zero scale maps everything to 0.
  Vec2 ToLocal(Vec2 screen) const;
  // Where a child's pivot sits, in this frame's units, with anchoredPosition at 0.
  Vec2 AnchorReference(const RectTransform& rect) const;
};

}  // namespace engine
