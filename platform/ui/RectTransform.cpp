#include "platform/ui/RectTransform.h"

namespace engine {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  // The rectangle runs from the parent's corners moved in by the insets: its size is the
  // parent's less the insets, its pivot placed to match.
  sizeDelta = Vec2(-(left + right), -(bottom + top));
  anchoredPosition = Vec2(left, bottom) + pivot * sizeDelta;
}

}  // namespace engine
