#include "platform/math/Rotation.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Vec3 SafeNormalize(Vec3 v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : Vec3(0.0f);
}

Quat FacingRotation(Vec3 dir, Vec3 up, Quat current) {
  const Vec3 d = SafeNormalize(dir);
  if (d == Vec3(0.0f)) return current;
  Vec3 u = SafeNormalize(up);
  if (u == Vec3(0.0f)) u = Vec3(0, 1, 0);
  // quatLookAtLH breaks down when dir is parallel to up: pick another up hint then.
  if (std::abs(glm::dot(d, u)) > 0.9999f) u = std::abs(d.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
  return glm::normalize(glm::quatLookAtLH(d, u));
}

Quat EulerRotation(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  // Z, then X, then Y: q = qY * qX * qZ.
  return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

Vec3 EulerAngles(Quat rotation) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
  return glm::degrees(Vec3(x, y, z));
}

float Yaw(Quat rotation) {
  const Vec3 f = rotation * Vec3(0, 0, 1);
  if (std::abs(f.x) < 1e-7f && std::abs(f.z) < 1e-7f) {
    // Looking straight up or down: the heading is where +X went.
    const Vec3 r = rotation * Vec3(1, 0, 0);
    return glm::degrees(std::atan2(-r.z, r.x));
  }
  return glm::degrees(std::atan2(f.x, f.z));
}

Vec3 Forward(Quat rotation) { return rotation * Vec3(0, 0, 1); }
Vec3 Right(Quat rotation) { return rotation * Vec3(1, 0, 0); }
Vec3 Up(Quat rotation) { return rotation * Vec3(0, 1, 0); }

}  // namespace engine
