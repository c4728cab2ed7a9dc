/*
 * Adds a frame's turn to the current rotation, so the angle builds up over frames: speed 30 over
 * 0.02 s adds 0.6 degrees.
 */
#include "game/feedback/Rotation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"

namespace game {

void Rotation::AfterFrame() {
  engine::Transform& t = GetTransform();
  const float degrees = engine::Engine::Get().GetTime().DeltaTime() * static_cast<float>(speed);
  const float sign = reverse ? -1.0f : 1.0f;
  auto spin = [&](engine::Vec3 axis) {
    // Normalised each time, since rounding would otherwise pile up in a rotation built on its own
    // last value.
    t.SetRotation(glm::normalize(glm::angleAxis(glm::radians(degrees), axis * sign) * t.Rotation()));
  };
  if (x) spin(t.Right());
  if (y) spin(t.Up());
  if (z) spin(t.Forward());
}

}  // namespace game
