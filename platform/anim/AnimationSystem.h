#pragma once

namespace engine {

// The animation phase of the frame (after the timed sequences, before AfterFrame): evaluates
// the active scene's animators with the scaled frame delta. An engine service, made by the first
// animator created.
class AnimationSystem {
 public:
  AnimationSystem();
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

 private:
  void Evaluate();
  int hook_ = 0;
};

}  // namespace engine
