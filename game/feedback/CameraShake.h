#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace game {

// Shakes its object for a while, then puts it back exactly where it was and switches itself
// off. Put it on an offset node under the camera rig (the object the camera brain moves), never
// on the rig itself: the brain would overwrite the shake, and the shake the follow.
class CameraShake : public engine::Component {
 public:
  bool shaketrue = false;  // a shake is under way

  // Switches the component on (noting where the object is if it was off), then shakes for
  // `duration` seconds within `amount` of that point.
  void ShakeCamera(float duration, float amount);

  // How fast the remaining time runs down, per second of frame time; the scene may set another.
  void SetDecreaseFactor(float factor) { decreaseFactor_ = factor; }
  float DecreaseFactor() const { return decreaseFactor_; }
  float RemainingShake() const { return shakeDuration_; }
  engine::Vec3 OriginalPosition() const { return originalPos_; }

  void Enabled() override;
  void EachFrame() override;

 private:
  float shakeDuration_ = 0.0f;
  float shakeAmount_ = 0.0f;
  float decreaseFactor_ = 1.0f;
  engine::Vec3 originalPos_{0.0f};
};

}  // namespace game
