#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/path/EndOfPathInstruction.h"

namespace engine {
class BezierPath;
class Rigidbody;
}  // namespace engine

namespace game {

class AnimationController;
class ColorChanger;
class Health;
class Level;
class WalkerController;

// A rival runner: faces along the path of its segment with a random heading offset, jumps and
// lands like the player (no rope, no ball limit), is put back behind the player when it falls
// behind or onto the ground, and stops when the run ends.
class EnemyController : public engine::Component {
 public:
  engine::Template hitParticle;
  engine::Ref<engine::BezierPath> roadPath;
  engine::Ref<AnimationController> animator;
  float forwardSpeed = 5.0f;
  engine::Template rope;
  engine::Ref<engine::GameObject> ropeInst;
  engine::Ref<engine::GameObject> ball;
  float distanceTravelled = 0.0f;
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Loop;
  engine::Ref<Level> level;

  void FirstFrame() override;
  void EachStep() override;
  void TriggerEnter(engine::Collider& other) override;
  void CollisionEnter(const engine::Collision& collision) override;

  void GetLevel() { StartSequence(GetLevelSequence()); }
  void GiveRandomRotation() { StartSequence(GiveRandomRotationSequence()); }
  void CheckGround();
  void JumpControl() { StartSequence(JumpControlSequence()); }
  void ReSpawn();
  void SpeedUp() { StartSequence(SpeedUpSequence()); }
  void SpawnRope() { StartSequence(SpawnRopeSequence()); }
  float GetForwardSpeed() const { return forwardSpeed; }
  void Win() { StartSequence(WinSequence()); }

  engine::Sequence GetLevelSequence();
  engine::Sequence GiveRandomRotationSequence();
  engine::Sequence JumpControlSequence();
  engine::Sequence SpeedUpSequence();
  engine::Sequence SpawnRopeSequence();
  engine::Sequence WinSequence();

  int RanDir() const { return ranDir_; }
  bool Jumping() const { return jump_; }
  // Whether it has run into the finish, where it stopped: its race is over while the player's
  // may still go on.
  bool StoppedAtFinish() const { return stoppedAtFinish_; }

 private:
  void FacePath();
  void Stop();

  engine::Ref<Health> health_;
  engine::Ref<WalkerController> walkerController_;
  engine::Ref<engine::Rigidbody> rb_;
  bool jump_ = false;
  bool started_ = false;
  int ranDir_ = 0;
  bool win_ = false;
  bool stoppedAtFinish_ = false;
};

}  // namespace game
