#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/math/Rotation.h"

namespace engine {
namespace {

// ln(100): after `damping` seconds 1% of the gap is left.
constexpr float kLogResidual = 4.605170186f;

// The part of a gap left after `delta` seconds.
float Residual(float damping, float delta) {
  if (!(damping > 0.0f)) return 0.0f;
  return std::exp(-kLogResidual * delta / damping);
}

}  // namespace

CameraNoise* VirtualCamera::Noise() const { return GetComponent<CameraNoise>(); }

Quat VirtualCamera::SpaceRotation(const GameObject& target) const {
  switch (offsetSpace) {
    case OffsetSpace::World: return kIdentityRotation;
    case OffsetSpace::TargetYaw:
      return glm::angleAxis(glm::radians(Yaw(target.GetTransform().Rotation())), Vec3(0, 1, 0));
    case OffsetSpace::Target: return target.GetTransform().Rotation();
  }
  return kIdentityRotation;
}

void VirtualCamera::UpdatePose(float delta) {
  GameObject* follow = followTarget.Get();
  GameObject* lookAt = lookAtTarget.Get();
  Transform& own = GetTransform();
  if (follow) {
    const Quat space = SpaceRotation(*follow);
    const Vec3 desired = follow->GetTransform().Position() + space * followOffset;
    if (!valid_) {
      position_ = desired;
    } else {
      // Damp the gap along the space's axes, so "behind the runner" stays behind it on a bend.
      Vec3 gap = glm::inverse(space) * (position_ - desired);
      gap.x *= Residual(damping.x, delta);
      gap.y *= Residual(damping.y, delta);
      gap.z *= Residual(damping.z, delta);
      position_ = desired + space * gap;
    }
  } else {
    position_ = own.Position();
  }
  if (lookAt) {
    const Vec3 dir = lookAt->GetTransform().Position() + lookAtOffset - position_;
    const Quat from = valid_ ? rotation_ : own.Rotation();
    const Quat desired = FacingRotation(dir, Vec3(0, 1, 0), from);
    rotation_ = valid_ && lookAtDamping > 0.0f
                    ? glm::normalize(glm::slerp(from, desired, 1.0f - Residual(lookAtDamping, delta)))
                    : desired;
  } else {
    rotation_ = own.Rotation();
  }
  valid_ = true;
  // Only what the shot decides is written back: a static shot's own transform stays as set.
  if (follow)
    own.SetPositionAndRotation(position_, rotation_);
  else if (lookAt)
    own.SetRotation(rotation_);
}

void VirtualCamera::Created() {
  GetScene().GetEngine().Service<CameraSystem>();
  GetScene().Extension<CameraRegistry>().Add(this);
  position_ = GetTransform().Position();
  rotation_ = GetTransform().Rotation();
}

void VirtualCamera::Enabled() {
  activation_ = GetScene().Extension<CameraRegistry>().NextActivation();
  // A shot taken up again starts on its targets rather than sweeping in from where it was left.
  valid_ = false;
}

void VirtualCamera::Destroyed() { GetScene().Extension<CameraRegistry>().Remove(this); }

}  // namespace engine
