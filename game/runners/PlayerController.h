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
  void StopMove() { eventID_ = 0; }
  void CheckGround();
  void SpawnRope();
  void Win();
  float GetSideSpeed() const { return sideSpeed; }
  float GetForwardSpeed() const { return forwardSpeed; }
  float GetRotationSpeed() const { return rotationSpeed; }

  engine::Sequence SpawnRopeSequence();
  engine::Sequence WinSequence();

  int EventID() const { return eventID_; }
  Health* GetHealth() const;

 private:
  void Steer();
  void LoseRun(bool stopBody);
  void ReleaseRope();

  engine::Ref<Health> health_;
  engine::Ref<WalkerController> walkerController_;
  engine::Ref<engine::Rigidbody> rb_;
  engine::Ref<FollowFingerRotate> followRotate_;
  bool started_ = false;
  int eventID_ = 0;
};

// A companion below the runner that only finds its PlayerController.
class PlayerSideController : public engine::Component {
 public:
  void FirstFrame() override { playerController_ = GetComponentInParent<PlayerController>(); }
  PlayerController* Controller() const { return playerController_.Get(); }

 private:
  engine::Ref<PlayerController> playerController_;
  engine::Vec2 fingerDownPosition_{0.0f};
};

}  // namespace game
