#pragma once
// The engine's vector types: GLM under short names. +X right, +Y up, +Z forward (left-handed).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Normalising a zero vector gives zero, never NaN.
Vec3 SafeNormalize(Vec3 v);

}  // namespace engine
