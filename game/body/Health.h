#pragma once
#include <cstdint>
#include <vector>

#include "game/body/BodyParts.h"
#include "game/body/HealthState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class AnimationController;
class ColorChanger;
class BodyPart;

// A runner's body: the parts it has and the parts it has lost, and what follows from them —
// the health state, the run blend, the forward input `speed` and the size of the `ball`.
// Parts report their loss through ChangeHealth from inside their own Hide, and Health hides
// and shows parts itself, so calls re-enter: an outer ChangeHealth finishes its steps after a
// nested one.
class Health : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> footPrint;
  // Spawned where a part comes back; destroyed 1 s later.
  engine::Template stackParticle;
  int32_t playerId = 0;
  // The coloured burst spawned where a part is lost.
  engine::Template particleRenderer;
  bool isPlayer = false;
  float speed = 5.0f;
  int32_t legCount = 0;  // legs currently missing
  std::vector<engine::Ref<BodyPart>> bodyParts;
  std::vector<engine::Ref<BodyPart>> removedBodyParts;
  HealthState healthState = HealthState::normal;
  engine::Ref<engine::GameObject> ball;

  bool CheckPlayer() const { return isPlayer; }
  void ChangeHealthState(HealthState state) { healthState = state; }
  engine::Vec4 GetColor() const;
  // Brings back the last removed part, or only refreshes the ball when none is removed.
  void AddBody();
  // Records the loss of the present part of this kind.
  void ChangeHealth(BodyParts kind);
  // Sets the ball to the size of the parts present.
  void ChangeScale();
  // (i + 2) × (1 / fullBodyPartCount), in single precision: every ball size and every
  // comparison with one goes through here, so they compare exactly.
  float GetScale(float i) const;
  // Trims the body down to what the ball stands for, after a landing.
  void ChangeState();
  engine::Sequence ChangeStateSequence();

  float BindingValue() const { return bindingValue_; }
  int BodyPartCount() const { return bodyPartCount_; }
  int FullBodyPartCount() const { return fullBodyPartCount_; }

  void FirstFrame() override;

 private:
  // Moves the first present part of this kind to the end of the removed list; false if none.
  bool MoveToRemoved(BodyParts kind);
  BodyPart* FindPresent(BodyParts kind) const;
  void SortLists();
  void EndRun();

  engine::Ref<ColorChanger> colorChanger_;
  engine::Ref<AnimationController> animationController_;
  float bindingValue_ = 0.0f;
  int32_t bodyPartCount_ = 0;
  int32_t fullBodyPartCount_ = 0;
};

}  // namespace game
