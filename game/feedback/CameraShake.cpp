#include "game/feedback/CameraShake.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

void CameraShake::Enabled() { originalPos_ = GetTransform().LocalPosition(); }

void CameraShake::ShakeCamera(float duration, float amount) {
  SetEnabled(true);
  shakeDuration_ = duration;
  shakeAmount_ = amount;
  shaketrue = true;
}

void CameraShake::EachFrame() {
  if (!shaketrue) return;
  engine::Transform& t = GetTransform();
  if (shakeDuration_ > 0.0f) {
    // The offset comes from the visual stream, so a shake never changes a race.
    t.SetLocalPosition(originalPos_ + engine::Engine::Get().VisualRandom().InsideUnitSphere() * shakeAmount_);
    shakeDuration_ -= engine::Engine::Get().GetTime().DeltaTime() * decreaseFactor_;
  } else {
    t.SetLocalPosition(originalPos_);
    shaketrue = false;
    SetEnabled(false);
  }
}

}  // namespace game
