#pragma once
#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "game/movement/ControllerState.h"
#include "game/movement/SupportContacts.h"

namespace game {

class GroundMover;
class RunnerInput;
class CeilingDetector;

// Moves a runner: its forward input along its facing at movementSpeed, plus a momentum for
// gravity, friction, slides and jumps, classified into a movement state each physics step and
// handed to the ground mover. It moves only in Play and never starts a jump by itself: the
// runners call HandleJumping on the first step they see Falling.
class WalkerController : public engine::Component {
 public:
  bool stopController = false;
  bool jumpKeyWasPressed = false;
  bool jumpKeyWasLetGo = false;
  bool jumpKeyIsPressed = false;
  float movementSpeed = 7.0f;
  float airControl = 0.4f;
  float jumpSpeed = 10.0f;
  float jumpDuration = 0.2f;
  double currentJumpStartTime = 0.0;
  float airFriction = 0.5f;
  float groundFriction = 100.0f;
  engine::Vec3 momentum{0.0f};
  engine::Vec3 savedVelocity{0.0f};
  engine::Vec3 savedMovementVelocity{0.0f};
  float gravity = 30.0f;
  float slideGravity = 5.0f;
  float slopeLimit = 80.0f;
  bool useLocalMomentum = false;
  ControllerState currentControllerState = ControllerState::Falling;
  engine::Ref<engine::GameObject> cameraTransform;

  // Raised with the world momentum at a jump start and a landing.
  engine::Notification<engine::Vec3> OnJump;
  engine::Notification<engine::Vec3> OnLand;

  void FirstFrame() override;
  void EachFrame() override;
  void EachStep() override;

  void HandleJumping();
  engine::Vec3 GetVelocity() const { return savedVelocity; }
  engine::Vec3 GetMovementVelocity() const { return savedMovementVelocity; }
  bool IsGrounded() const {
    return currentControllerState == ControllerState::Grounded || currentControllerState == ControllerState::Sliding;
  }
  bool IsSliding() const { return currentControllerState == ControllerState::Sliding; }
  engine::Vec3 GetMomentum() const;
  void AddMomentum(engine::Vec3 v);
  bool IsJumpKeyPressed() const;
  ControllerState CurrentControllerState() const { return currentControllerState; }

  void OnGroundContactLost();
  void OnJumpStart();
  void OnCeilingContact();

 private:
  ControllerState DetermineControllerState();
  void HandleMomentum();
  void SlideOffEdge(const SupportContacts::Support& support);
  engine::Vec3 CalculateMovementVelocity() const;
  engine::Vec3 CalculateMovementDirection() const;
  bool IsRisingOrFalling() const;
  bool IsGroundTooSteep() const;
  void StoreWorldMomentum(engine::Vec3 world);
  void OnLandRaised();

  engine::Ref<GroundMover> mover_;
  engine::Ref<RunnerInput> characterInput_;
  engine::Ref<CeilingDetector> ceilingDetector_;
};

}  // namespace game
