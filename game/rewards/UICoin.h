#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class Animator;
}

namespace game {

class SpreadCollectable;

// One coin of a burst: it drifts to a random spot around its spawner for 0.8 to 1.0 s, then
// hangs itself under the target and slides into it while shrinking; as it arrives it plays the
// target's "CollectableScale" and a light haptic pulse. It is destroyed 2.5 s after its first
// frame, whatever it is doing.
class UICoin : public engine::Component {
 public:
  void FirstFrame() override;
  void AfterFrame() override;

  engine::Sequence WaitForSend();

  bool IsSpread() const { return isSpread_; }
  engine::Vec3 SpreadPosition() const { return spreadPosition_; }
  float RandomDelay() const { return randomDelay_; }

 private:
  engine::Ref<SpreadCollectable> spreadCollectable_;
  bool isSpread_ = true;
  engine::Vec3 euler_{0.0f};
  engine::Vec3 spreadPosition_{0.0f};
  float randomDelay_ = 0.9f;
  engine::Ref<engine::Animator> animator_;
  // The spawner's rates, kept in case the spawner goes before its coins do.
  int speed_ = 8;
  int spreadSpeed_ = 2;
};

}  // namespace game
