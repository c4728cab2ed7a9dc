/*
 * Scales the turn by frame time, so its speed does not depend on the frame rate: 2 degrees per
 * second over 0.5 seconds turns 1 degree.
 */
#include "game/feedback/CloudLayer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

void CloudLayer::EachFrame() {
  engine::GameObject* followed = player.Get();
  if (!followed) return;
  engine::Transform& t = GetTransform();
  t.SetPosition(followed->GetTransform().Position());
  t.Rotate(engine::Vec3(0.0f, engine::Engine::Get().GetTime().DeltaTime() * cloudsSpeed, 0.0f));
}

}  // namespace game
