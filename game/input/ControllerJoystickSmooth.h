#pragma once
#include "game/input/ControllerDirection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class DynamicJoystick;
}

namespace game {

// An alternative controller that moves its object from the on-screen joystick, each physics
// step while the game is in Play: sideways only, forward and back only, freely in the ground
// plane while turning to face the way it goes, or towards fixed points in four directions.
//
// Without its joystick it says so once and does nothing.
class ControllerJoystickSmooth : public engine::Component {
 public:
  ControllerDirection controllerDirection = ControllerDirection::Horizontal;
  engine::Ref<engine::DynamicJoystick> joystick;
  float moveSpeed = 10.0f;    // units per second (an interpolation rate for Both)
  float rotateSpeed = 10.0f;  // turn interpolation per second, for Both
  float range = 5.0f;         // the bound of travel, or the distance of Line's points

  // Takes the first joystick of the scene.
  void FindJoystick();

  void EachStep() override;

  void MoveHorinzontal();
  void MoveVertical();
  void MoveJoystick();
  void MoveDefaultDirection();

 private:
  bool Ready();
  // Moves straight towards a point by at most moveSpeed x step, never past it.
  void MoveTowards(engine::Vec3 target);

  bool warned_ = false;
};

}  // namespace game
