/*
 * Runs the active scene's camera registry once a frame, through an engine hook held for this
 * object's lifetime; without a scene or registry it does nothing.
 */
#include "platform/camera/CameraSystem.h"

#include "platform/camera/CameraRegistry.h"
#include "platform/core/Engine.h"

namespace engine {

CameraSystem::CameraSystem() {
  hook_ = Engine::Get().AddHook(FramePhase::AfterFrameServices, [this] { Update(); }, kHookOrder);
}

CameraSystem::~CameraSystem() {
  // Get() throws when no engine exists.
  if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

void CameraSystem::Update() {
  Engine& engine = Engine::Get();
  Scene* scene = engine.ActiveScene();
  if (!scene) return;
  if (CameraRegistry* registry = scene->FindExtension<CameraRegistry>()) registry->Update(engine.GetTime().DeltaTime());
}

}  // namespace engine
