#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {

class CameraNoise;

// A camera shot: where a camera should be, following a target at an offset and looking at
// another, with damping. It computes its pose after each frame and keeps it on its own
// transform; a CameraBrain moves the real camera there. Without a follow target the pose is the
// object's own position, without a look-at target its own rotation.
class VirtualCamera : public Component {
 public:
  // The frame the follow offset and the damping axes are measured in.
  enum class OffsetSpace {
    World,      // world axes
    TargetYaw,  // the target's heading only: stays level when the target pitches or rolls
    Target,     // the target's full rotation
  };

  Ref<GameObject> followTarget;
  Vec3 followOffset{0.0f, 3.0f, -6.0f};
  OffsetSpace offsetSpace = OffsetSpace::World;
  Ref<GameObject> lookAtTarget;
  Vec3 lookAtOffset{0.0f};  // world units added to the look-at target's position
  // Seconds to close 99% of a gap, per axis of the offset space; 0 follows exactly. Exponential,
  // so the path does not depend on the frame rate.
  Vec3 damping{0.0f};
  float lookAtDamping = 0.0f;  // seconds, like `damping`, for turning towards the look-at target
  int priority = 10;

  // The pose this shot gives the camera, without noise.
  Vec3 Position() const { return position_; }
  Quat Rotation() const { return rotation_; }
  // The noise component on the same object, if any.
  CameraNoise* Noise() const;
  // The next update jumps to the targets without damping (after a teleport, a respawn).
  void Snap() { valid_ = false; }

  // The camera phase: follow and aim, `delta` seconds of scaled time after the last update.
  void UpdatePose(float delta);
  uint64_t ActivationNumber() const { return activation_; }

  void Created() override;
  void Enabled() override;
  void Destroyed() override;

 private:
  Quat SpaceRotation(const GameObject& target) const;

  Vec3 position_{0.0f};
  Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool valid_ = false;  // position_ and rotation_ hold the last update's pose
  uint64_t activation_ = 0;
};

}  // namespace engine
