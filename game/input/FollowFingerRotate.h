#pragma once
#include "game/input/RelativeDrag.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace game {

// The player's steering: a sideways drag moves a virtual indicator, and the pivot `center` turns
// about the vertical axis by an angle that grows with the indicator's x. This component's object,
// below the pivot, is the steering point the runner turns towards. Drags are relative: each one
// starts where the last left the indicator. Only the finger (or the mouse) drags it; the keys
// steer through KeyboardSteering, which places the indicator itself.
class FollowFingerRotate : public engine::Component {
 public:
  engine::Ref<engine::GameObject> center;
  float radius = 5.0f;
  engine::Vec2 moveStepUnit{10.0f, 10.0f};
  engine::Vec2 moveRange{0.0f, 0.0f};

  void FirstFrame() override;
  void EachFrame() override;

  void GetDistanceMove();
  void Movement();
  void RotatingAround(engine::Vec3 value);

  engine::Vec3 Indicator() const { return indicator_; }
  // Puts the indicator's x where a drag would have left it, and turns the pivot towards it.
  void SetIndicatorX(float x);
  // Degrees of turn per unit of the indicator's x, for this rig's pivot.
  float DegreesPerUnit() const;

 private:
  float speedRotate_ = 0.2f;
  int charDirect_ = -1;
  RelativeDrag drag_;
  engine::Vec3 indicator_{0.0f};
};

}  // namespace game
