/*
 * Brings the virtual camera closer as the runner loses body parts: after each frame the height
 * spanned by the parts still active scales the camera's follow offset.
 */
#include "content/BodyFraming.h"

#include <algorithm>

#include "game/body/Health.h"
#include "game/body/BodyPart.h"
#include "platform/camera/VirtualCamera.h"

namespace content {

float BodyFraming::BodyHeight(const engine::GameObject& runner) {
  const game::Health* health = runner.GetComponent<game::Health>();
  return health ? BodyHeight(*health) : 0.0f;
}

float BodyFraming::BodyHeight(const game::Health& health) {
  float low = 0.0f, high = 0.0f;
  bool any = false;
  for (const engine::Ref<game::BodyPart>& ref : health.bodyParts) {
    const game::BodyPart* part = ref.Get();
    if (!part || !part->GetGameObject().ActiveInHierarchy()) continue;
    const engine::Transform& at = part->GetTransform();
    for (const engine::GameObject* look : part->GetGameObject().Children()) {
      const engine::Transform& t = look->GetTransform();
      // Only local heights count, not the part's scale or rotation: a part at 1.5 with a child at
      // 0.1, scaled 0.4, spans 1.4 to 1.8.
      const float centre = at.LocalPosition().y + t.LocalPosition().y;
      const float half = 0.5f * std::abs(t.LocalScale().y);
      // The first child sets both ends; starting from 0 would count the gap under a legless
      // runner.
      low = any ? std::min(low, centre - half) : centre - half;
      high = any ? std::max(high, centre + half) : centre + half;
      any = true;
    }
  }
  return any ? high - low : 0.0f;
}

void BodyFraming::AfterFrame() {
  engine::VirtualCamera* shot = GetComponent<engine::VirtualCamera>();
  const engine::GameObject* runner = player.Get();
  if (!shot || !runner || !(fullHeight > 0.0f)) return;
  if (!health_.Get()) health_ = runner->GetComponent<game::Health>();
  const game::Health* health = health_.Get();
  if (!health) return;
  const float height = BodyHeight(*health);
  if (!(height > 0.0f)) return;  // nothing left to frame: keep the last shot
  // Half the full height halves the offset, unless nearestShare is larger; nearestShare must not
  // exceed 1, the clamp's upper bound.
  shot->followOffset = offset * std::clamp(height / fullHeight, nearestShare, 1.0f);
}

}  // namespace content
