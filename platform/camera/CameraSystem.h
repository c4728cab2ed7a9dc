#pragma once

namespace engine {

// The camera's part of the after-frame services: virtual cameras follow their targets and
// brains move the cameras, before particles, ropes and the canvas use the camera's pose. An
// engine service, made by the first camera component created.
class CameraSystem {
 public:
  // Runs first among the after-frame services.
  static constexpr int kHookOrder = -100;

  CameraSystem();
  ~CameraSystem();
  CameraSystem(const CameraSystem&) = delete;
  CameraSystem& operator=(const CameraSystem&) = delete;

 private:
  void Update();
  int hook_ = 0;
};

}  // namespace engine
