#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class EnemyController;
class Health;
class PlayerController;

// Shows the ball a runner's body stands for while it flies: the ball's own scale, so its
// shrinking is seen, and a tint running from the runner's colour to red as the shrinking eats
// into the body a landing keeps. It sits on the look under the ball and only draws; it fades in
// at the jump and out at the landing.
class FlightBall : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> look;
  engine::Vec4 danger{0.95f, 0.1f, 0.08f, 1.0f};
  float opacity = 0.5f;
  float fadeSeconds = 0.15f;

  // How much of the body a landing at this ball scale would cost, from 0 (the ball still the
  // body's size) to 1 (down to the size that leaves one part, or for a lone part the size at
  // which the player's run is lost), counted across the landing's trim thresholds.
  static float Risk(const Health& health, float ballScale);

  void FirstFrame() override;
  void EachFrame() override;

 private:
  bool InFlight() const;

  engine::Ref<Health> health_;
  engine::Ref<PlayerController> player_;
  engine::Ref<EnemyController> rival_;
  float shown_ = 0.0f;
};

}  // namespace game
