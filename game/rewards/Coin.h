#pragma once
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace game {

// A coin standing on the road. The player's runner (tag "Player") touching its box trigger
// volume collects it: one coin for the run, a medium haptic pulse, its "CoinPickUp" animation,
// and it is gone 0.45 s later. Anything else passes through.
class Coin : public engine::Component {
 public:
  engine::Template increaseText;  // a text effect at the pickup spot
  engine::Template particle;      // a particle burst at the pickup spot
  bool showText = false;
  bool showParticle = false;

  void TriggerEnter(engine::Collider& other) override;
  // The pickup itself, for whatever touched the coin. True when this touch collected it: only
  // the first touch of the player's runner does, even when two of its colliders arrive in the
  // same physics step.
  bool Collect(engine::GameObject& other);
  bool IsCollected() const { return collected_; }

 private:
  bool collected_ = false;
};

}  // namespace game
