#pragma once
#include "platform/math/Math.h"

namespace engine {

// Turns +Z onto dir with up as the up hint. A zero dir keeps `current`.
Quat FacingRotation(Vec3 dir, Vec3 up = Vec3(0, 1, 0), Quat current = kIdentityRotation);

// Euler angles in degrees, applied Z first, then X, then Y.
Quat EulerRotation(Vec3 degrees);
Vec3 EulerAngles(Quat rotation);

// The heading of a rotation about +Y in degrees (-180, 180], taken from where it sends +Z, so it
// stays right past 90 degrees of pitch-free yaw where glm::eulerAngles flips.
float Yaw(Quat rotation);

Vec3 Forward(Quat rotation);
Vec3 Right(Quat rotation);
Vec3 Up(Quat rotation);

}  // namespace engine
