/*
 * Turns a world label towards the camera once, on its first frame, then lifts and fades it by
 * elapsed time until its age reaches the lifetime and its object is destroyed.
 */
#include "content/RiseAndFade.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/ui/WorldTextLabel.h"

namespace content {

void RiseAndFade::FirstFrame() {
  // A label reads from its +Z side: point that side at the camera.
  if (const engine::Camera* camera = GetScene().FindObjectOfType<engine::Camera>()) {
    const engine::Vec3 toCamera = camera->GetTransform().Position() - GetTransform().Position();
    // Leaving out the height difference turns the label about the vertical only, so it stays
    // upright.
    GetTransform().SetRotation(engine::FacingRotation(engine::Vec3(toCamera.x, 0.0f, toCamera.z), engine::Vec3(0, 1, 0)));
  }
}

void RiseAndFade::EachFrame() {
  const float dt = engine::Engine::Get().GetTime().DeltaTime();
  age_ += dt;
  GetTransform().Translate(engine::Vec3(0, riseSpeed * dt, 0));
  // Alpha falls in a straight line: at age 0.25 of a 0.5 lifetime it is 0.5. The last frame may
  // overshoot the lifetime, and the clamp keeps alpha from going negative.
  if (auto* label = GetComponent<engine::WorldTextLabel>()) label->color.a = std::max(0.0f, 1.0f - age_ / lifetime);
  if (age_ >= lifetime) GetScene().Destroy(&GetGameObject());
}

}  // namespace content
