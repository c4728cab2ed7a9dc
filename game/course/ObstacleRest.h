#pragma once
// Moving obstacles far from every runner and out of the camera's sight rest: their motion and
// their colliders stand still, so the physics world neither syncs them nor updates their bounds.
// A level carries one on most of its segments and a race only ever meets the few around the
// runners; the rest would cost every step as much as those.
//
// An obstacle's pose follows the clock, so one that wakes takes the pose the clock gives at that
// step, as if it had moved all along: nobody saw it stand (it was out of sight) and nobody was
// near enough to be hit by the jump.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneExtension.h"
#include "platform/math/Math.h"

namespace engine {
class Scene;
struct AnimationSight;
}  // namespace engine

namespace game {

class ObstacleMotion;

// On a runner (the player's and every rival's): the moving obstacles within its reach stay
// awake.
class ObstacleWaker : public engine::Component {
 public:
  void Enabled() override;
  void Disabled() override;

 private:
  friend class ObstacleRest;
  size_t index_ = 0;  // in the scene's list of wakers
};

// The scene's moving obstacles and the runners that keep them awake. Each physics step, once
// every component has stepped (a rival put back on the road included) and before the world
// reads any collider, each obstacle rests or wakes.
class ObstacleRest : public engine::SceneExtension {
 public:
  // How far beyond an obstacle's own reach a runner keeps it awake: about two seconds at a
  // runner's top speed on the road (13 units a second), so whatever a runner can get to before
  // the next decisions is long awake.
  static constexpr float kRunnerReach = 30.0f;

  explicit ObstacleRest(engine::Scene& scene);
  ~ObstacleRest() override;
  ObstacleRest(const ObstacleRest&) = delete;
  ObstacleRest& operator=(const ObstacleRest&) = delete;

  void Add(ObstacleMotion& motion);
  void Remove(ObstacleMotion& motion);
  void Add(ObstacleWaker& waker);
  void Remove(ObstacleWaker& waker);

  // Rests what no runner can reach and the camera cannot see, wakes the rest. Without a camera
  // everything counts as seen and nothing rests.
  void Decide();
  size_t RestingCount() const;

 private:
  bool Wanted(const ObstacleMotion& motion, const engine::AnimationSight& sight) const;

  engine::Scene& scene_;
  std::vector<ObstacleMotion*> motions_;
  std::vector<ObstacleWaker*> wakers_;
  std::vector<engine::Vec3> runnerAt_;  // a decision's scratch list
  int hook_ = 0;
};

}  // namespace game
