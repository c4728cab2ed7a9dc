#pragma once
#include "platform/core/Component.h"

namespace game {

enum class CeilingDetectionMethod : int32_t { OnlyCheckFirstContact = 0, CheckAllContacts = 1, CheckAverageOfAllContacts = 2 };

// Notes whether the runner's body has hit something above it; the walker controller ends a jump
// early on it.
class CeilingDetector : public engine::Component {
 public:
  bool ceilingWasHit = false;
  float ceilingAngleLimit = 10.0f;
  CeilingDetectionMethod ceilingDetectionMethod = CeilingDetectionMethod::OnlyCheckFirstContact;
  bool isInDebugMode = false;
  float debugDrawDuration = 2.0f;

  bool HitCeiling() const { return ceilingWasHit; }
  void ResetFlags() { ceilingWasHit = false; }

  void CollisionEnter(const engine::Collision& collision) override { CheckCollisionAngles(collision); }
  void CollisionStay(const engine::Collision& collision) override { CheckCollisionAngles(collision); }

 private:
  void CheckCollisionAngles(const engine::Collision& collision);
};

}  // namespace game
