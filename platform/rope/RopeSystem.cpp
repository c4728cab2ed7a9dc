/*
 * Steps the active scene's ropes once per frame, through an engine hook held for the service's
 * lifetime.
 */
#include "platform/rope/RopeSystem.h"

#include "platform/core/Engine.h"
#include "platform/rope/RopeRegistry.h"

namespace engine {

RopeSystem::RopeSystem() {
  hook_ = Engine::Get().AddHook(FramePhase::AfterFrameServices, [this] { Update(); }, kHookOrder);
}

RopeSystem::~RopeSystem() {
  // At shutdown the engine may already be gone, and its hooks with it.
  if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

void RopeSystem::Update() {
  Engine& engine = Engine::Get();
  Scene* scene = engine.ActiveScene();
  if (!scene) return;
  if (RopeRegistry* registry = scene->FindExtension<RopeRegistry>()) registry->Simulate(engine.GetTime().DeltaTime());
}

}  // namespace engine
