#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace game {

// Moves an obstacle's colliders each physics step: its object spins about a local axis, swings
// back and forth about it like a pendulum, or slides to and fro along it. The object carries a
// kinematic body and the trigger colliders tagged "Obstacle" sit on it or below it, so the
// physics world sees the move before the next step.
//
// The pose is a function of the fixed-step clock, never of the frame: the same seed gives the
// same race, and a paused game (time scale 0, no steps) freezes every obstacle where it is.
class ObstacleMotion : public engine::Component {
 public:
  enum class Kind { Spin, Swing, Slide };

  Kind kind = Kind::Spin;
  engine::Vec3 axis{0.0f, 1.0f, 0.0f};  // local to the object's parent
  // Spin: degrees per second (negative turns the other way). Swing: degrees either side of the
  // rest pose. Slide: units either side of it.
  float amount = 90.0f;
  float period = 2.0f;  // seconds per full swing or slide; unused by a spin
  float phase = 0.0f;   // the fraction of a cycle the motion starts at

  // The farthest a collider on the object or below it comes from the object's rest position,
  // over the whole motion, in world units.
  float Reach() const;
  // The pose offset the motion gives at a time: rotation and translation in the parent's space.
  engine::Quat RotationAt(double time) const;
  engine::Vec3 OffsetAt(double time) const;

  // Far from every runner and out of sight the motion rests (ObstacleRest): the object and its
  // kinematic body stand where they are until woken, when they take the clock's pose at once.
  bool Resting() const { return resting_; }
  void Rest();
  void Wake();
  // How far from the object's position its colliders come, whatever the pose: Reach(), plus the
  // slide once more since the position itself slides. Measured once.
  float RestRadius();

  void Created() override;
  void Enabled() override;
  void EachStep() override;
  void Disabled() override;

 private:
  friend class ObstacleRest;
  void Place(double time);

  engine::Vec3 restPosition_{0.0f};
  engine::Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool resting_ = false;
  float restRadius_ = -1.0f;  // not measured yet
  size_t restIndex_ = 0;      // in the scene's list of moving obstacles
};

}  // namespace game
