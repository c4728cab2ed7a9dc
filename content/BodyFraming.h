#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace game {
class Health;
}

namespace content {

// On the race's virtual camera: keeps the player's runner from shrinking on the screen as it
// loses body parts, by bringing the camera's follow offset in proportion to the height the body
// still has (a little more than enough, as the nearer camera looks down more steeply) (never nearer than `nearestShare` of `offset`). The camera's own
// damping smooths the move.
class BodyFraming : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Vec3 offset{0.0f, 10.0f, -5.0f};  // for the whole body
  float fullHeight = 2.0f;                   // the whole body's height
  float nearestShare = 0.6f;

  void AfterFrame() override;

  // The height from the lowest to the highest body part `runner` still has, in its own units.
  static float BodyHeight(const engine::GameObject& runner);
  static float BodyHeight(const game::Health& health);

 private:
  engine::Ref<game::Health> health_;
};

}  // namespace content
