/*
 * Turns the tag's distance from the main camera into a share from 0 to 1, used as the label's
 * alpha and the flag's scale. Without a camera or a NameTag nothing changes.
 */
#include "content/TagNearFade.h"

#include <algorithm>

#include "game/screens/NameTag.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/ui/WorldTextLabel.h"

namespace content {

void TagNearFade::AfterFrame() {
  const engine::Camera* camera = engine::Camera::Main();
  const game::NameTag* tag = GetComponent<game::NameTag>();
  if (!camera || !tag) return;
  const float distance = glm::length(GetTransform().Position() - camera->GetTransform().Position());
  const float span = shownFrom - hiddenWithin;
  // At 8.25 units, (8.25 - 7) / 2.5 gives 0.5. A span of zero or less cannot be divided by, so the
  // fade becomes a step at shownFrom.
  const float shown = span > 0.0f ? std::clamp((distance - hiddenWithin) / span, 0.0f, 1.0f) : (distance >= shownFrom ? 1.0f : 0.0f);
  if (engine::WorldTextLabel* label = tag->nameTxt.Get()) label->color.a = shown;
  if (engine::MeshRenderer* flag = tag->flagImg.Get(); flag && flag->GetTransform().LocalScale() != engine::Vec3(shown))
    flag->GetTransform().SetLocalScale(engine::Vec3(shown));
}

}  // namespace content
