/*
 * Ties one per-frame callback to the object's lifetime and passes the active scene's particle list
 * the frame delta multiplied by the time scale.
 */
#include "platform/fx/ParticleSimulation.h"

#include "platform/core/Engine.h"
#include "platform/fx/ParticleSystemList.h"

namespace engine {

ParticleSimulation::ParticleSimulation() {
  hook_ = Engine::Get().AddHook(FramePhase::AfterFrameServices, [this] { Update(); });
}

ParticleSimulation::~ParticleSimulation() {
  // The engine may already be gone at teardown, and its hooks with it.
  if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

void ParticleSimulation::Update() {
  Engine& engine = Engine::Get();
  Scene* scene = engine.ActiveScene();
  if (!scene) return;
  const Time& time = engine.GetTime();
  const float delta = static_cast<float>(time.UnscaledDelta() * static_cast<double>(time.TimeScale()));
  // A scene without a list has no effects to update.
  if (ParticleSystemList* list = scene->FindExtension<ParticleSystemList>()) list->SimulateAll(delta);
}

}  // namespace engine
