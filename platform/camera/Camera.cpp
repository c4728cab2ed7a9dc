/*
 * Builds view and projection matrices from the camera's transform and lens fields, and converts
 * between world points and screen pixels. Both conversions use the same limited field of view and
 * the same aspect rule, so on a screen of real size the ray through a visible point's pixel passes
 * through that point. Creation enters the camera in its scene's registry, where the main camera is
 * looked up.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/CameraRegistry.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {

float Aspect(Vec2 screenSize) {
  return screenSize.x > 0.0f && screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
}

}  // namespace

Camera* Camera::Main() {
  if (!Engine::Exists()) return nullptr;
  Scene* scene = Engine::Get().ActiveScene();
  if (!scene) return nullptr;
  CameraRegistry* registry = scene->FindExtension<CameraRegistry>();
  return registry ? registry->FirstCamera() : nullptr;
}

float Camera::SafeFieldOfView() const { return std::clamp(fieldOfView, 0.01f, 179.0f); }
float Camera::SafeNear() const { return std::max(nearClipPlane, 1e-4f); }
// Measured from the corrected near plane, so far stays beyond it whatever the fields hold: near 5
// and far 2 give 5.005.
float Camera::SafeFar() const { return std::max(farClipPlane, SafeNear() * 1.001f); }

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // The inverse of the object's pose, leaving out scale: shift by minus the position, then undo
  // the rotation, whose conjugate is its inverse at unit length.
  return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(Mat4(1.0f), -t.Position());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // Negated so that a NaN aspect also falls back to 1.
  if (!(aspect > 0.0f)) aspect = 1.0f;
  return glm::perspectiveLH_NO(glm::radians(SafeFieldOfView()), aspect, SafeNear(), SafeFar());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix(Aspect(screenSize)) * view;
  // A point in the camera's own plane has w = 0: nudge it rather than divide by zero.
  const float w = std::abs(clip.w) < 1e-7f ? (clip.w < 0.0f ? -1e-7f : 1e-7f) : clip.w;
  const Vec2 ndc(clip.x / w, clip.y / w);
  return Vec3((ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, view.z);
}

ScreenRay Camera::ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
  const Vec2 size(screenSize.x > 0.0f ? screenSize.x : 1.0f, screenSize.y > 0.0f ? screenSize.y : 1.0f);
  const Vec2 ndc(screenPoint.x / size.x * 2.0f - 1.0f, screenPoint.y / size.y * 2.0f - 1.0f);
  const float tanHalf = std::tan(glm::radians(SafeFieldOfView()) * 0.5f);
  // The direction in view space through the point, at depth 1.
  const Vec3 viewDir(ndc.x * tanHalf * Aspect(screenSize), ndc.y * tanHalf, 1.0f);
  const Transform& t = GetTransform();
  const Quat r = t.Rotation();
  // The ray starts on the near plane: viewDir has depth 1, so it is scaled before being
  // normalised.
  return {t.Position() + r * (viewDir * SafeNear()), glm::normalize(r * viewDir)};
}

void Camera::Created() {
  GetScene().GetEngine().Service<CameraSystem>();
  GetScene().Extension<CameraRegistry>().Add(this);
}

void Camera::Destroyed() { GetScene().Extension<CameraRegistry>().Remove(this); }

}  // namespace engine
