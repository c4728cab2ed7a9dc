/*
 * Copies only the followed object's position and adds its own turn each frame, so the runner's
 * heading never turns the layer.
 */
#include "game/feedback/SCS.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

void SCS::EachFrame() {
  engine::GameObject* followed = Player.Get();
  if (!followed) return;
  engine::Transform& t = GetTransform();
  t.SetPosition(followed->GetTransform().Position());
  t.Rotate(engine::Vec3(0.0f, engine::Engine::Get().GetTime().DeltaTime() * CloudsSpeed, 0.0f));
}

}  // namespace game
