#pragma once
#include <string>

#include "game/input/RelativeDrag.h"
#include "game/input/RotateDirection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace game {

// The general form of the player's drag steering: a drag moves a virtual point, the indicator,
// and the pivot `center` is turned by an angle that grows with the indicator's sideways
// position. The controlled object (the one carrying this) sits `radius` from the origin under
// the pivot, so it swings as the pivot turns. Three modes choose the swing's plane and two
// senses its direction; switching either places the object afresh with no turn.
//
// Without its pivot it says so once and does nothing.
class ControllerFollowFingerRotate : public engine::Component {
 public:
  engine::Ref<engine::GameObject> center;
  float speedRotate = 0.5f;  // gain of the turn
  float radius = 5.0f;       // where the object is placed from the origin
  engine::Vec2 moveStepUnit{10.0f, 10.0f};  // indicator travel per screen width of drag
  engine::Vec2 moveRange{0.0f};

  // The modes and senses; the scene binds them to buttons.
  void RotateZ();
  void RotateX();
  void RotateY();
  void CCW();
  void CW();
  void ResetTransform();

  void FirstFrame() override;
  void EachFrame() override;

  void GetDistanceMove();
  void Movement();
  void RotatingAround(engine::Vec3 value);

  const std::string& NameType() const { return nameType_; }
  const std::string& Sense() const { return ccw_; }
  int CharDirect() const { return charDirect_; }
  engine::Vec3 Indicator() const { return indicator_; }

 private:
  bool Ready();
  // Puts the object at the origin, clears the indicator and the pivot's turn, then moves the
  // object `radius` along the mode's direction.
  void Place(const char* mode, engine::Vec3 direction);

  int charDirect_ = 1;  // 1 counter-clockwise, -1 clockwise
  RotateDirection rotateType_ = RotateDirection::RotateZ;
  std::string nameType_ = "RotateZ";
  std::string ccw_;
  RelativeDrag drag_;
  engine::Vec3 indicator_{0.0f};
  bool warned_ = false;
};

}  // namespace game
