#pragma once
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace game {

// On the player's finish volume: a burst of confetti over the line when the player crosses it in
// first place (as the last ranking had it). Decoration only: the effect draws from the visual
// random stream and touches nothing of the race.
class FinishCelebration : public engine::Component {
 public:
  engine::Template confetti;
  float lifetime = 3.0f;  // the burst's object goes after this many seconds

  void TriggerEnter(engine::Collider& other) override;

  bool Celebrated() const { return celebrated_; }

 private:
  bool celebrated_ = false;
};

}  // namespace game
