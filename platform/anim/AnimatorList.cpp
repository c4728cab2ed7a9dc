/*
 * Walks a scene's animators through weak references, so one destroyed during the walk is skipped.
 */
#include "platform/anim/AnimatorList.h"

#include "platform/anim/Animator.h"

namespace engine {

void AnimatorList::Add(Animator* animator) { animators_.push_back(Ref<Animator>(animator)); }

void AnimatorList::Remove(const Animator* animator) {
  std::erase_if(animators_, [animator](const Ref<Animator>& r) { return !r || r.Get() == animator; });
}

void AnimatorList::EvaluateAll(double delta) {
  // A copy, since Add and Remove change the vector and would invalidate a loop over it.
  const std::vector<Ref<Animator>> snapshot = animators_;
  for (const Ref<Animator>& ref : snapshot) {
    Animator* a = ref.Get();
    if (a && a->IsActiveAndEnabled()) a->Evaluate(delta);
  }
}

}  // namespace engine
