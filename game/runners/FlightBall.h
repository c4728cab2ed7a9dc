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
  float opacity = 0.55f;
  float fadeSeconds = 0.15f;

  // How near a landing at this ball scale comes to costing a part more than the first (which
  // any shrinking costs): 0 with the ball still the body's size, 1 once it has shrunk by one
  // part's worth, past the next trim threshold. A lone part is never trimmed: for it, 1 is the
  // size at which the player's run is lost.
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
