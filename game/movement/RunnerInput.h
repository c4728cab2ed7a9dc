#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Health;
class PlayerController;
class EnemyController;

// The walker controller's input: no sideways input, and the runner's Health.speed as forward
// input while the race runs.
class RunnerInput : public engine::Component {
 public:
  engine::Ref<PlayerController> player;  // present, never used
  engine::Ref<EnemyController> enemy;    // present, never used
  int jumpKey = 32;                      // never read
  bool useRawInput = true;               // never read
  bool jump = true;

  float GetHorizontalMovementInput() const { return 0.0f; }
  float GetVerticalMovementInput() const;
  bool IsJumpKeyPressed() const { return jump; }
  void Jump() { jump = true; }

  void FirstFrame() override;

 private:
  engine::Ref<Health> health_;
};

}  // namespace game
