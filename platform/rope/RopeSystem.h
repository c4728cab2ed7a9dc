#pragma once

namespace engine {

// The ropes' part of the after-frame services: after the camera, before the canvas layout,
// every rope of the active scene takes the frame's fixed steps. An engine service, made by the
// first rope created. Whatever copies the strips into renderers runs after kHookOrder.
class RopeSystem {
 public:
  static constexpr int kHookOrder = 0;

  RopeSystem();
  ~RopeSystem();
  RopeSystem(const RopeSystem&) = delete;
  RopeSystem& operator=(const RopeSystem&) = delete;

 private:
  void Update();
  int hook_ = 0;
};

}  // namespace engine
