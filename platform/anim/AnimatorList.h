#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneExtension.h"

namespace engine {

class Animator;
class Scene;

// The animators of one scene, in the order they were created: what the animation phase walks
// instead of searching the whole scene every frame.
class AnimatorList : public SceneExtension {
 public:
  explicit AnimatorList(Scene& /*scene*/) {}

  void Add(Animator* animator);
  void Remove(const Animator* animator);
  // Evaluates each animator that is enabled and active when its turn comes: an animation may
  // switch others off, or add new ones, which wait for the next frame.
  void EvaluateAll(double delta);
  size_t Count() const { return animators_.size() - holes_; }

 private:
  std::vector<Ref<Animator>> animators_;
  // A scene's teardown removes its animators in about the order they came: a removal empties
  // its slot, found by a search from the last one emptied, and the next evaluation closes the
  // holes, so a teardown is linear in the animators rather than quadratic.
  size_t holes_ = 0;
  size_t searchFrom_ = 0;
};

}  // namespace engine
