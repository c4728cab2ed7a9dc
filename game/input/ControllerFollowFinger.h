#pragma once
#include <cstdint>
#include <string>

#include "game/input/ControllerDirection.h"
#include "game/input/RelativeDrag.h"
#include "game/input/RunnerOutFlag.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace game {

// An alternative steering controller: a finger drag moves a marker, the indicator, inside a
// bounded range, and the controlled object (the one carrying this) glides after it and, if
// followRotate, turns to face it. The rig is a holder named "HolderPlayer" with the controlled
// object and a small red sphere named "Indicator" under it; positions are the holder's local
// ones. The runner is marked out when the object strays 2.5 units or more sideways.
//
// It needs its holder, its indicator and the runner; without one it says so once and does
// nothing.
class ControllerFollowFinger : public engine::Component {
 public:
  enum class RangeType : int32_t { RECTANGLE = 0, ROUND = 1 };

  float moveSpeed = 10.0f;     // per second, how fast the object closes on its target
  float rotateSpeed = 0.15f;   // turn interpolation per frame
  RangeType rangeType = RangeType::RECTANGLE;
  ControllerDirection movementType = ControllerDirection::Horizontal;
  bool followRotate = true;
  // Steady drive: the target stays half the indicator's offset ahead, so the object keeps going
  // while the finger is held. Only with RECTANGLE and Horizontal or Vertical.
  bool unStop = false;
  engine::Vec2 moveStepUnit{10.0f, 10.0f};  // indicator travel per screen width of drag
  engine::Vec2 moveRange{0.0f};             // half-extents (x, z), or the ROUND radius (x)
  engine::Ref<engine::GameObject> indicatorChild;
  bool isHolder = false;
  engine::Ref<RunnerOutFlag> player;
  float roteteAngleY = 0.0f;  // the holder's yaw, degrees

  // Rig set-up: finds or makes the holder, puts the controlled object under it, then makes the
  // indicator. Returns holding; the label is an editor caption.
  bool CreateHolder(bool holding, const std::string& label = "");
  void CreateIndicator();

  void FirstFrame() override;
  void EachFrame() override;

  void GetDistanceMove();
  void Movement();
  void MovementFollow();
  // The distance between point and center; radius does not enter.
  static float PointInsideSphere(engine::Vec3 point, engine::Vec3 center, float radius);

  engine::GameObject* Holder() const { return parentChild_.Get(); }
  bool ShowsStop() const { return showStop_; }

 private:
  bool Ready();

  bool showStop_ = false;
  RelativeDrag drag_;
  engine::Vec3 posCenter_{0.0f};
  bool isReset_ = false;
  float resetTimer_ = 0.0f;
  engine::Ref<engine::GameObject> parentChild_;
  bool warned_ = false;
};

}  // namespace game
