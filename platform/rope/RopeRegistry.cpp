#include "platform/rope/RopeRegistry.h"

#include <algorithm>

#include "platform/rope/Rope.h"

namespace engine {

void RopeRegistry::Add(Rope* rope) { ropes_.push_back(Ref<Rope>(rope)); }

void RopeRegistry::Remove(const Rope* rope) {
  std::erase_if(ropes_, [rope](const Ref<Rope>& r) { return !r || r.Get() == rope; });
}

void RopeRegistry::Simulate(float delta) {
  // By index: a rope's step never adds or removes ropes, but stay safe if one ever does.
  for (size_t i = 0; i < ropes_.size(); ++i) {
    Rope* rope = ropes_[i].Get();
    if (rope && rope->IsActiveAndEnabled()) rope->Simulate(delta);
  }
}

}  // namespace engine
