#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class VirtualCamera;

// Sits on the camera's object and moves it, after each frame, to the pose of the live virtual
// camera (the highest priority one), with that shot's noise on top. With no virtual camera
// live the camera stays where it is.
class CameraBrain : public Component {
 public:
  // The shot the camera took at the last update, empty before the first.
  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }

  // The camera phase, after every virtual camera's update.
  void UpdateCamera();

  void Created() override;
  void Destroyed() override;

 private:
  Ref<VirtualCamera> active_;
};

}  // namespace engine
