#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(Vec2 screenSize) const {
  if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenSize.x > 0.0f && screenSize.y > 0.0f))
    return 1.0f;
  const Vec2 ratio = screenSize / referenceResolution;
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::min(ratio.x, ratio.y);
  // Averaging the two ratios in log space keeps the result fair: a screen twice as wide and
  // half as high as the reference scales by 1, not by 1.25.
  const float logWidth = std::log2(ratio.x);
  const float logHeight = std::log2(ratio.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
