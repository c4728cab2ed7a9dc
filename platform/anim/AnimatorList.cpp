#include "platform/anim/AnimatorList.h"

#include "platform/anim/Animator.h"

namespace engine {

void AnimatorList::Add(Animator* animator) { animators_.push_back(Ref<Animator>(animator)); }

void AnimatorList::Remove(const Animator* animator) {
  const size_t count = animators_.size();
  for (size_t k = 0; k < count; ++k) {
    const size_t i = (searchFrom_ + k) % count;
    if (animator && animators_[i].Get() == animator) {
      animators_[i] = Ref<Animator>();
      ++holes_;
      searchFrom_ = i + 1;
      return;
    }
  }
}

void AnimatorList::EvaluateAll(double delta) {
  if (holes_ > 0) {
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    holes_ = 0;
    searchFrom_ = 0;
  }
  const std::vector<Ref<Animator>> snapshot = animators_;
  for (const Ref<Animator>& ref : snapshot) {
    Animator* a = ref.Get();
    if (a && a->IsActiveAndEnabled()) a->Evaluate(delta);
  }
}

}  // namespace engine
