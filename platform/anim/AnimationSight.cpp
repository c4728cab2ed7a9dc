/*
 * Works out how far and which way the main camera can show something, so that animators out of
 * view can be skipped. With a far plane of 500 and fog ending at 60, the range is 60 plus the
 * margin of 8, so 68.
 */
#include "platform/anim/AnimationSight.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fx/RenderSettings.h"

namespace engine {

bool AnimationSight::Of(Scene& scene, AnimationSight& out) {
  if (!Engine::Exists() || Engine::Get().ActiveScene() != &scene) return false;
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  const Transform& t = camera->GetTransform();
  float reach = std::max(camera->farClipPlane, 0.0f);
  const RenderSettings& look = RenderSettings::Of(scene);
  if (look.fog && look.fogEnd > look.fogStart) reach = std::min(reach, look.fogEnd);
  out.eye = t.Position();
  out.forward = t.Forward();
  out.range = reach + kMargin;
  return true;
}

}  // namespace engine
