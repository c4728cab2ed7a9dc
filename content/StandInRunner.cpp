/*
 * Clears the out flag before writing the label, so a runner back on the road loses "OUT!" in the
 * same frame.
 */
#include "content/StandInRunner.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/WorldTextLabel.h"

namespace content {

void StandInRunner::EachFrame() {
  if (isOut && std::abs(GetTransform().LocalPosition().x) < roadHalfWidth) isOut = false;
  if (engine::WorldTextLabel* label = outLabel.Get()) label->text = isOut ? "OUT!" : "";
}

}  // namespace content
