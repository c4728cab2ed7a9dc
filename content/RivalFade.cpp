#include "content/RivalFade.h"

#include <algorithm>

#include "content/ScreenBox.h"
#include "game/body/ColorChanger.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/input/Input.h"

namespace content {

void RivalFade::AfterFrame() {
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Vec2 screen = engine::Input::Get().ScreenSize();
  const engine::GameObject* runner = player.Get();
  if (!camera || !runner || !(screen.x > 0.0f && screen.y > 0.0f)) return;
  const ScreenProjector view(*camera, screen);
  const ScreenRect playerBox = runner->ActiveInHierarchy() ? RunnerBodyBox(view, *runner).Grown(marginShare * screen.y) : ScreenRect{};
  const float playerDepth = view.Depth(runner->GetTransform().Position());
  const float delta = static_cast<float>(engine::Engine::Get().GetTime().UnscaledDelta());
  alpha_.resize(rivals.size(), 1.0f);
  for (size_t i = 0; i < rivals.size(); ++i) {
    const engine::GameObject* rival = rivals[i].Get();
    if (!rival || !rival->ActiveInHierarchy()) continue;
    const bool covers = view.Depth(rival->GetTransform().Position()) < playerDepth &&
                        CoveredShare(playerBox, {RunnerBodyBox(view, *rival)}) > coverShare;
    float& alpha = alpha_[i];
    const float seconds = covers ? fadeOutSeconds : fadeInSeconds;
    const float step = (1.0f - fadedAlpha) * (seconds > 0.0f ? delta / seconds : 1.0f);
    const float next = covers ? std::max(fadedAlpha, alpha - step) : std::min(1.0f, alpha + step);
    if (next == alpha && next == 1.0f) continue;  // nothing to write
    alpha = next;
    if (const game::ColorChanger* colors = rival->GetComponent<game::ColorChanger>())
      for (const engine::Ref<engine::MeshRenderer>& ref : colors->meshRenderers)
        if (engine::MeshRenderer* r = ref.Get()) {
          engine::Vec4 color = r->GetMaterial()->Color();
          color.a = alpha;
          r->GetMaterial()->SetColor(color);
        }
  }
}

}  // namespace content
