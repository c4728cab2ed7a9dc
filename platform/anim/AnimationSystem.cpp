#include "platform/anim/AnimationSystem.h"

#include "platform/anim/AnimatorList.h"
#include "platform/core/Engine.h"

namespace engine {

AnimationSystem::AnimationSystem() {
  hook_ = Engine::Get().AddHook(FramePhase::Animation, [this] { Evaluate(); });
}

AnimationSystem::~AnimationSystem() {
  if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

void AnimationSystem::Evaluate() {
  Engine& engine = Engine::Get();
  Scene* scene = engine.ActiveScene();
  if (!scene) return;
  // The scaled delta in double, as game time advances: a float delta would let a state's clock
  // drift from game time over a long loop.
  const Time& time = engine.GetTime();
  const double delta = time.UnscaledDelta() * static_cast<double>(time.TimeScale());
  if (AnimatorList* list = scene->FindExtension<AnimatorList>()) list->EvaluateAll(delta);
}

}  // namespace engine
