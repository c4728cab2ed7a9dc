#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/physics/Pose.h"

namespace engine {

namespace physics_detail {
struct BodyState;
}

// A simulated body. The colliders on its object and below it (down to another body) make its
// shape: with exactly one solid collider that convex shape is used directly, so continuous
// collision works for it; with several they form a compound (no continuous collision). Trigger
// colliders under the body follow it. A body never sleeps, so velocity writes always take.
//
// Game code may move or turn the object: the body is teleported there before the next step or
// cast, keeping its velocity. After each step the simulated pose is written back to the object.
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);  // clamped to at least 1e-3

  // Kinematic: moved only by game code, pushes dynamic bodies, ignores velocity and gravity.
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);

  // Frozen rotation: the simulation never turns the body (game code still may).
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  // Continuous collision for a body with one solid collider: a sweep each step so a fast body
  // cannot pass through thin geometry (motion threshold half, swept sphere 0.8 of the shape's
  // radius). On by default; a compound never has it.
  bool ContinuousCollision() const { return continuous_; }
  void SetContinuousCollision(bool continuous);

  // A resting kinematic body stands where it is: Bullet leaves it, and the triggers that follow
  // it, out of its per-step passes (bounds, kinematic state, pairs) until it is woken. Moving
  // its object still places it, and a resting trigger still meets whatever comes to it.
  bool IsResting() const { return resting_; }
  void SetResting(bool resting);

  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 velocity);

  // The object's pose before and after the last step, for drawing between steps.
  Pose PreviousPose() const;
  Pose CurrentPose() const;
  // Where to draw the object: the blend of those two poses at alpha (0: before the step, 1:
  // after; Physics::InterpolationAlpha() gives the frame's), or the transform as it is when game
  // code has moved the object since the step.
  Pose InterpolatedPose(float alpha) const;

  void Enabled() final;
  void Disabled() final;

  physics_detail::BodyState& State() const { return *state_; }

 private:
  void Apply();

  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  bool freezeRotation_ = false;
  bool continuous_ = true;
  bool resting_ = false;
  std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace engine
