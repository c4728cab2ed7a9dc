#pragma once
#include "platform/camera/ScreenRay.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

// The lens the renderer draws through, placed by its object's transform: it looks along the
// object's +Z with +Y up. Screen positions are pixels from the bottom-left corner, y upwards.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Vec4 clearColor{0.53f, 0.81f, 0.92f, 1.0f};
  Vec4 skyColor{0.53f, 0.81f, 0.92f, 1.0f};

  // The first enabled camera, active in the active scene, in creation order; nullptr if none.
  static Camera* Main();

  Mat4 ViewMatrix() const;
  // OpenGL clip space (depth -1 at the near plane, 1 at the far plane), left-handed view.
  Mat4 ProjectionMatrix(float aspect) const;

  // x and y: the screen pixel; z: the distance in front of the camera along its view direction,
  // negative behind it (where x and y are mirrored and meaningless).
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
  ScreenRay ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;

  void Created() override;
  void Destroyed() override;

 private:
  // The lens values kept usable whatever the content wrote: a zero aspect or a flat frustum
  // would give infinities.
  float SafeFieldOfView() const;
  float SafeNear() const;
  float SafeFar() const;
};

}  // namespace engine
