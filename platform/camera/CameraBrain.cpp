/*
 * Each update writes the live virtual camera's pose to this object's transform, adding that
 * camera's noise on the way.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"

namespace engine {

void CameraBrain::UpdateCamera() {
  VirtualCamera* live = GetScene().Extension<CameraRegistry>().LiveVirtualCamera();
  // Assigned before the null check, so an earlier shot is not still reported once none is live.
  active_ = live;
  if (!live) return;
  // Shake changes these local copies, so one frame's noise never builds on the last.
  Vec3 position = live->Position();
  Quat rotation = live->Rotation();
  if (CameraNoise* noise = live->Noise(); noise && noise->IsActiveAndEnabled()) noise->Shake(position, rotation);
  GetTransform().SetPositionAndRotation(position, rotation);
}

void CameraBrain::Created() {
  GetScene().GetEngine().Service<CameraSystem>();
  GetScene().Extension<CameraRegistry>().Add(this);
}

void CameraBrain::Destroyed() { GetScene().Extension<CameraRegistry>().Remove(this); }

}  // namespace engine
