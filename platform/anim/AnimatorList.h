#pragma once
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneExtension.h"
#include "platform/math/Math.h"

namespace engine {

class Animator;
class Scene;

// The animators of one scene, in the order they were created: what the animation phase walks
// instead of searching the whole scene every frame.
//
// An animator marked `onlyInSight` that is just looping its clip (see
// Animator::CanWaitOutOfSight) waits, after its first evaluation, in a grid of where it stands,
// and is evaluated only in the frames the camera could show it: a level's coins then cost what
// is around the camera, however long the road. When it is evaluated again it is given all the
// time it waited at once, so it shows the pose it would have had all along.
class AnimatorList : public SceneExtension {
 public:
  explicit AnimatorList(Scene& scene) : scene_(scene) {}

  void Add(Animator* animator);
  void Remove(const Animator* animator);
  // Evaluates each animator that is enabled and active when its turn comes: an animation may
  // switch others off, or add new ones, which wait for the next frame. Those in sight are
  // evaluated in their turn of creation among the others.
  void EvaluateAll(double delta);
  // A waiting animator that changes state goes back to being evaluated every frame.
  void Wake(Animator& animator);
  size_t Count() const { return animators_.size() - holes_ + waitingCount_; }
  size_t WaitingCount() const { return waitingCount_; }

 private:
  struct Waiting {
    Ref<Animator> animator;
    uint64_t order;
    Vec3 at;
  };
  static constexpr float kCell = 64.0f;  // across a grid cell, on the ground plane
  static int64_t CellKey(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }
  static int CellIndex(float v) { return static_cast<int>(std::floor(v / kCell)); }
  void StartWaiting(Animator& animator);
  void StopWaiting(const Animator& animator);
  void GatherSeen();
  void CloseHoles();

  Scene& scene_;
  std::vector<Ref<Animator>> animators_;  // evaluated every frame, in creation order
  // Slots emptied by removals since the last evaluation, and where the next removal's search
  // starts (a teardown removes animators in about the order they came).
  size_t holes_ = 0;
  size_t searchFrom_ = 0;
  std::unordered_map<int64_t, std::vector<Waiting>> cells_;
  size_t waitingCount_ = 0;
  uint64_t nextOrder_ = 0;
  double clock_ = 0.0;           // the deltas evaluated so far, summed
  std::vector<Waiting> seen_;    // a frame's scratch: the waiting ones in sight, by creation
  std::vector<Ref<Animator>> snapshot_;
};

}  // namespace engine
