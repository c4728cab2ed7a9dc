#include "game/feedback/CameraShake.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

void CameraShake::Enabled() { originalPos = GetTransform().LocalPosition(); }

void CameraShake::ShakeCamera(float duration, float amount) {
  SetEnabled(true);
  shakeDuration = duration;
  shakeAmount = amount;
  shaketrue = true;
}

void CameraShake::EachFrame() {
  if (!shaketrue) return;
  engine::Transform& t = GetTransform();
  if (shakeDuration > 0.0f) {
    // The offset comes from the visual stream, so a shake never changes a race.
    t.SetLocalPosition(originalPos + engine::Engine::Get().VisualRandom().InsideUnitSphere() * shakeAmount);
    shakeDuration -= engine::Engine::Get().GetTime().DeltaTime() * decreaseFactor;
  } else {
    t.SetLocalPosition(originalPos);
    shaketrue = false;
    SetEnabled(false);
  }
}

}  // namespace game
