/*
 * Fades rivals that hide the player from the camera and brings them back once they no longer do.
 * Each frame, a rival's screen box is compared with the player's, and its alpha takes one step.
 * The alpha and the body found are kept by index, so the order of `rivals` must not change.
 */
#include "content/RivalFade.h"

#include <algorithm>

#include "content/FadeStep.h"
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
  if (!playerBody_.Get()) playerBody_ = runner->GetComponent<game::ColorChanger>();
  const game::ColorChanger* playerBody = playerBody_.Get();
  const ScreenProjector view(*camera, screen);
  const engine::Vec3 playerAt = runner->GetTransform().Position();
  const float playerDepth = view.Depth(playerAt);
  ScreenRect playerBox;
  bool measured = false;  // the player's box, once a rival is near enough to need it
  // Unscaled time, so slow motion does not slow the fades.
  const float delta = static_cast<float>(engine::Engine::Get().GetTime().UnscaledDelta());
  looks_.resize(rivals.size());
  for (size_t i = 0; i < rivals.size(); ++i) {
    const engine::GameObject* rival = rivals[i].Get();
    if (!rival || !rival->ActiveInHierarchy()) continue;
    Look& look = looks_[i];
    if (!look.body.Get()) look.body = rival->GetComponent<game::ColorChanger>();
    const game::ColorChanger* body = look.body.Get();
    if (!body) continue;
    const engine::Vec3 at = rival->GetTransform().Position();
    bool covers = false;
    // The cheap tests come first; a rival deeper than the player cannot cover him.
    if (glm::length(at - playerAt) <= nearWithin && view.Depth(at) < playerDepth) {
      if (!measured && playerBody && runner->ActiveInHierarchy())
        playerBox = RunnerBodyBox(view, *playerBody).Grown(marginShare * screen.y);
      measured = true;
      covers = CoveredShare(playerBox, {RunnerBodyBox(view, *body)}) > coverShare;
    }
    const float next = FadeStep(look.alpha, covers, fadedAlpha, fadeOutSeconds, fadeInSeconds, delta);
    // A faded alpha is written every frame, even unchanged, so a repaint cannot leave the rival
    // opaque.
    if (next == look.alpha && next == 1.0f) continue;  // opaque as painted: nothing to write
    look.alpha = next;
    for (const engine::Ref<engine::MeshRenderer>& ref : body->meshRenderers)
      if (engine::MeshRenderer* r = ref.Get()) {
        // Only alpha changes; the painted colour stays.
        engine::Vec4 color = r->GetMaterial()->Color();
        color.a = next;
        r->GetMaterial()->SetColor(color);
      }
  }
}

}  // namespace content
