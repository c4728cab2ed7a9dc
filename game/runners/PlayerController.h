#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "game/input/RunnerOutFlag.h"

namespace engine {
class BezierPath;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class AnimationController;
class FollowFingerRotate;
class Health;
class WalkerController;

// The player's runner: turns towards the steering point each physics step, turns a fall into
// a jump with a rope, shrinks its ball in the air, trims the body on landing, loses the run on
// the ground and wins at the finish.
class PlayerController : public RunnerOutFlag {
 public:
  engine::Template hitParticle;
  engine::Ref<engine::ParticleSystem> wind;
  float sideSpeed = 5.0f;
  float forwardSpeed = 5.0f;
  float rotationSpeed = 5.0f;
  engine::Ref<AnimationController> animator;
  bool jump = false;
  engine::Template rope;
  engine::Ref<engine::GameObject> ropeInst;
  engine::Ref<engine::GameObject> ball;
  float distanceTravelled = 0.0f;
  engine::Ref<engine::GameObject> centerFollow;
  float speedMoveRun = 10.0f;

  void FirstFrame() override;
  void EachStep() override;
  void TriggerEnter(engine::Collider& other) override;
  void CollisionEnter(const engine::Collision& collision) override;

  void StartMove();
  void StopMove() { eventID = 0; }
  void CheckGround();
  void SpawnRope();
  void Win();
  float GetSideSpeed() const { return sideSpeed; }
  float GetForwardSpeed() const { return forwardSpeed; }
  float GetRotationSpeed() const { return rotationSpeed; }

  engine::Sequence SpawnRopeSequence();
  engine::Sequence WinSequence();

  int EventID() const { return eventID; }
  Health* GetHealth() const;

 private:
  void Steer();
  void LoseRun(bool stopBody);
  void ReleaseRope();

  engine::Ref<Health> health;
  engine::Ref<WalkerController> walkerController;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<FollowFingerRotate> followRotate;
  bool started = false;
  int eventID = 0;
};

// A companion below the runner that only finds its PlayerController.
class PlayerSideController : public engine::Component {
 public:
  void FirstFrame() override { playerController = GetComponentInParent<PlayerController>(); }
  PlayerController* Controller() const { return playerController.Get(); }

 private:
  engine::Ref<PlayerController> playerController;
  engine::Vec2 fingerDownPosition{0.0f};
};

}  // namespace game
