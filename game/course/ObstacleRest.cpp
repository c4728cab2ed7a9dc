/*
 * Decides before each physics step which obstacles move. Motions and wakers enter and leave its
 * lists as they are enabled and disabled; the hook then runs Decide, which gathers the wakers'
 * positions, asks Wanted about each motion and calls Wake or Rest on it. The lists hold plain
 * pointers and own nothing, so an object must be removed before it is destroyed.
 */
#include "game/course/ObstacleRest.h"

#include "game/course/ObstacleMotion.h"
#include "platform/anim/AnimationSight.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace game {

void ObstacleWaker::Enabled() { GetScene().Extension<ObstacleRest>().Add(*this); }

void ObstacleWaker::Disabled() {
  if (auto* rest = GetScene().FindExtension<ObstacleRest>()) rest->Remove(*this);
}

ObstacleRest::ObstacleRest(engine::Scene& scene) : scene_(scene) {
  // Before the world's step (order 0), after every component's: whatever moved a runner this
  // step, the obstacles near it are awake when the world syncs.
  hook_ = scene.GetEngine().AddHook(
      engine::FramePhase::PhysicsStep,
      [this] {
        if (scene_.GetEngine().ActiveScene() == &scene_) Decide();
      },
      -1);
}

ObstacleRest::~ObstacleRest() {
  // The hook captures this object, so it must not outlive it.
  if (engine::Engine::Exists()) scene_.GetEngine().RemoveHook(hook_);
  for (ObstacleMotion* m : motions_) m->restIndex_ = 0;
}

void ObstacleRest::Add(ObstacleMotion& motion) {
  motion.restIndex_ = motions_.size();
  motions_.push_back(&motion);
}

void ObstacleRest::Remove(ObstacleMotion& motion) {
  const size_t i = motion.restIndex_;
  // An object that is not listed may still carry an old or default index, so the pointer is
  // compared as well.
  if (i >= motions_.size() || motions_[i] != &motion) return;
  // The last entry fills the gap, so removal takes constant time but changes the order: removing A
  // from A, B, C leaves C, B, with C's index now 0.
  motions_[i] = motions_.back();
  motions_[i]->restIndex_ = i;
  motions_.pop_back();
}

void ObstacleRest::Add(ObstacleWaker& waker) {
  waker.index_ = wakers_.size();
  wakers_.push_back(&waker);
}

void ObstacleRest::Remove(ObstacleWaker& waker) {
  const size_t i = waker.index_;
  if (i >= wakers_.size() || wakers_[i] != &waker) return;
  wakers_[i] = wakers_.back();
  wakers_[i]->index_ = i;
  wakers_.pop_back();
}

bool ObstacleRest::Wanted(const ObstacleMotion& motion, const engine::AnimationSight& sight) const {
  const engine::Vec3 at = motion.GetTransform().Position();
  const float radius = motion.restRadius_;
  // The camera's sight, widened by what stands around the point.
  const engine::Vec3 to = at - sight.eye;
  const float range = sight.range + radius;
  // Squared lengths avoid a square root. The second test drops what lies wholly behind the camera
  // by more than the margin.
  if (glm::dot(to, to) <= range * range && glm::dot(to, sight.forward) >= -(engine::AnimationSight::kMargin + radius))
    return true;
  const float reach = radius + kRunnerReach;
  for (const engine::Vec3& runner : runnerAt_) {
    const engine::Vec3 d = at - runner;
    if (glm::dot(d, d) <= reach * reach) return true;
  }
  return false;
}

void ObstacleRest::Decide() {
  if (motions_.empty()) return;
  engine::AnimationSight sight;
  if (!engine::AnimationSight::Of(scene_, sight)) {
    for (ObstacleMotion* m : motions_) m->Wake();
    return;
  }
  runnerAt_.clear();
  for (const ObstacleWaker* w : wakers_) runnerAt_.push_back(w->GetTransform().Position());
  for (ObstacleMotion* m : motions_) {
    // Wanted reads restRadius_ directly, so it must be measured first; unmeasured it is -1 and
    // would shrink every range.
    m->RestRadius();
    if (Wanted(*m, sight)) m->Wake();
    else m->Rest();
  }
}

size_t ObstacleRest::RestingCount() const {
  size_t n = 0;
  for (const ObstacleMotion* m : motions_) n += m->Resting() ? 1 : 0;
  return n;
}

}  // namespace game
