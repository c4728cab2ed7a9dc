/*
 * Moves a rival through its run: touched roads supply the path to face along, and each physics
 * step in play compares the walker's grounded or falling state with jump_ to spot a take-off or a
 * landing. Between the two, the heading is left to a timed sequence instead of the path. Falling
 * behind or touching the ground leads to ReSpawn, which needs the level fetched shortly after the
 * first frame. Waits are sequences, and these look components up through their Refs again once
 * they resume.
 */
#include "game/runners/EnemyController.h"

#include <algorithm>
#include <cmath>

#include "game/body/AnimationController.h"
#include "game/body/ColorChanger.h"
#include "game/body/Health.h"
#include "game/body/RopeRelease.h"
#include "game/course/Level.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/movement/WalkerController.h"
#include "game/runners/RoadLookup.h"
#include "game/runners/RoadUnder.h"
#include "game/runners/RunnerRope.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/ParticleRenderer.h"
#include "platform/math/Rotation.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rope/ParticleAttachment.h"

namespace game {

using engine::Vec3;

namespace {

// Without a game manager every state test is false, so the rival neither plays nor stops.
bool InState(GameState s) {
  GameManager* gm = GameManager::Instance();
  return gm && gm->CheckState(s);
}

void SetAnimation(const engine::Ref<AnimationController>& animator, int state) {
  if (AnimationController* a = animator.Get()) a->ChangeAnimationState(state);
}

// Only switches the attachment off; the rope object itself stays in the scene until someone
// destroys it. A null rope is accepted because ropeInst is empty until a rope has been spawned.
void ReleaseRope(engine::GameObject* ropeObject) {
  if (!ropeObject) return;
  if (auto* r = ropeObject->GetComponent<RopeRelease>())
    if (engine::ParticleAttachment* a = r->particleAttachment.Get()) a->SetEnabled(false);
}

// Degrees about the vertical axis, with 0 facing +Z and 90 facing +X, which matches the atan2(x,
// z) used in JumpControlSequence.
engine::Quat YawRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

}  // namespace

void EnemyController::FirstFrame() {
  // An animator assigned beforehand is kept when the object has none of its own.
  if (auto* a = GetComponent<AnimationController>()) animator = a;
  walkerController_ = GetComponent<WalkerController>();
  rb_ = GetComponent<engine::Rigidbody>();
  StartSequence(GetLevelSequence());
  health_ = GetComponent<Health>();
}

void EnemyController::Stop() {
  if (Health* h = health_.Get()) h->speed = 0.0f;
  if (engine::Rigidbody* body = rb_.Get()) body->SetVelocity(Vec3(0.0f));
}

// Turns the body without moving it. The position is projected onto the path, and only the yaw
// there is used, so a sloping road does not tilt the runner. The random offset is added on top: a
// road yaw of 90 with ranDir_ at -15 gives 75.
void EnemyController::FacePath() {
  engine::BezierPath* path = roadPath.Get();
  if (!path) return;
  distanceTravelled = path->GetClosestDistanceAlongPath(GetTransform().Position());
  const float yaw = engine::Yaw(path->GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
  GetTransform().SetRotation(YawRotation(yaw + static_cast<float>(ranDir_)));
}

void EnemyController::EachStep() {
  // win_ means the end of the run has been handled, whether it was completed or lost, so Stop runs
  // once and not on each later step. Both checks must stand before the Play test, which returns in
  // these states.
  if (InState(GameState::Completed) && !win_) {
    Stop();
    win_ = true;
  }
  if (InState(GameState::GameOver) && !win_) {
    Stop();
    win_ = true;
  }
  if (!InState(GameState::Play)) return;

  if (roadPath) {
    // In the air the path must not set the heading, or it would undo the turn made by
    // JumpControlSequence. The ball loses 0.001 of scale per step instead, so 100 steps in flight
    // cost 0.1.
    if (jump_) {
      if (engine::GameObject* b = ball.Get()) {
        engine::Transform& t = b->GetTransform();
        t.SetLocalScale(t.LocalScale() - Vec3(0.001f));
      }
    } else {
      FacePath();
      if (Level* l = level.Get(); l && l->CheckDistance(roadPath.Get())) ReSpawn();
    }
  }

  WalkerController* walker = walkerController_.Get();
  // Read after the possible ReSpawn above, which sets the state to Grounded, and used for both
  // branches so that one step handles a take-off or a landing but not both.
  const ControllerState state = walker ? walker->CurrentControllerState() : ControllerState::Grounded;
  // A jump begins when the walker starts to fall, not on a command. jump_ limits this branch to
  // once per flight and makes the Grounded branch below wait for a flight to end.
  if (walker && state == ControllerState::Falling && !jump_) {
    walker->movementSpeed = 10.0f;
    walker->HandleJumping();
    SetAnimation(animator, 2);
    StartSequence(JumpControlSequence());
    if (Health* h = health_.Get()) h->ChangeScale();
    jump_ = true;
  } else if (walker && state == ControllerState::Grounded && jump_) {
    SetAnimation(animator, 1);
    // The rope is let go at once, but its object stays for one more second before it is destroyed.
    if (engine::GameObject* r = ropeInst.Get()) {
      ReleaseRope(r);
      GetScene().Destroy(r, 1.0);
    }
    walker->movementSpeed = 13.0f;
    if (hitParticle) {
      engine::GameObject* hit = GetScene().Instantiate(hitParticle, GetTransform().Position(), engine::kIdentityRotation);
      if (auto* particles = hit->GetComponentInChildren<engine::ParticleRenderer>())
        if (auto* colors = GetComponent<ColorChanger>()) particles->GetMaterial()->SetColor(colors->GetColor());
      GetScene().Destroy(hit, 1.0);
    }
    jump_ = false;
    if (Health* h = health_.Get()) h->ChangeState();
  }

  // Reached on the first step in play, not on the first frame, so the running animation and the
  // heading offsets start with the run itself.
  if (!started_) {
    started_ = true;
    SetAnimation(animator, 1);
    StartSequence(GiveRandomRotationSequence());
  }
}

// Needs the level that GetLevelSequence stores; without it the rival stays where it is and only a
// warning is logged. Otherwise it is placed on the path, gets five AddBody calls and runs faster
// for five seconds.
void EnemyController::ReSpawn() {
  Level* l = level.Get();
  if (!l) {
    engine::LogWarning("rival '{}' cannot be put back: it has no level yet", GetGameObject().Name());
    return;
  }
  GetTransform().SetPosition(l->GetDestinationOnPath(10));
  // Put back standing on the road: no fall carries over. It must not read as Falling either:
  // put back from its own physics step for falling behind, it would take that for a jump start
  // in the same step, trading the speed-up for a jump's speed and its landing's trim for the
  // parts it has just got back. One put back from the air (jump still marked) lands at its next
  // step, as it would have on the road.
  if (WalkerController* walker = walkerController_.Get()) {
    walker->momentum = Vec3(0.0f);
    walker->currentControllerState = ControllerState::Grounded;
  }
  if (engine::Rigidbody* body = rb_.Get()) body->SetVelocity(Vec3(0.0f));
  if (Health* h = health_.Get())
    for (int i = 0; i < 5; ++i) h->AddBody();
  StartSequence(SpeedUpSequence());
}

void EnemyController::CheckGround() {
  if (Health* h = health_.Get()) h->ChangeState();
}

// The current level is read 0.1 s after the start. If the manager, the level manager or the level
// is not there by then, level keeps its old value.
engine::Sequence EnemyController::GetLevelSequence() {
  co_await engine::WaitSeconds(0.1);
  GameManager* gm = GameManager::Instance();
  LevelManager* levels = gm ? gm->levelManager.Get() : nullptr;
  engine::GameObject* current = levels ? levels->currentLevel.Get() : nullptr;
  if (current) level = current->GetComponent<Level>();
}

// Repeats by starting itself again: one second with an offset between -20 and 20 degrees, then two
// seconds straight. If the rival is in the air when a round starts, no new offset is drawn, and
// the 0 left by the previous round stays. The offset takes effect only through FacePath, so rounds
// that go on after play ends turn nothing.
engine::Sequence EnemyController::GiveRandomRotationSequence() {
  if (!jump_) ranDir_ = engine::Engine::Get().GameRandom().Range(-20, 20);
  co_await engine::WaitSeconds(1);
  ranDir_ = 0;
  co_await engine::WaitSeconds(2);
  GiveRandomRotation();
}

engine::Sequence EnemyController::JumpControlSequence() {
  co_await engine::WaitSeconds(1);
  // Aim at the road a unit ahead of where the rival has got to (the road under it, not the
  // closest, which over a ramp's gap lies behind it), turning about the vertical only, and never
  // by more than a right angle: a rival in the air keeps going the road's way.
  engine::BezierPath* path = roadPath.Get();
  if (!path) co_return;
  const Vec3 here = GetTransform().Position();
  // The unit of lead is cut off at the road's end: on a path 30 long, a rival at 29.6 aims at 30
  // and not at 30.6.
  const float d = std::min(DistanceUnder(*path, here) + 1.0f, path->Length());
  const Vec3 target = path->GetPointAtDistance(d, engine::EndOfPathInstruction::Stop);
  const Vec3 offset(target.x - here.x, 0.0f, target.z - here.z);
  // With the target almost straight above or below, the offset gives no usable direction, so the
  // heading is kept.
  if (glm::length(offset) < 0.01f) co_return;
  const Vec3 facing = GetTransform().Forward();
  const Vec3 level(facing.x, 0.0f, facing.z);
  // A negative dot product means the target lies more than 90 degrees away: facing (0, 0, 1) with
  // an offset towards (1, 0, -1) gives about -0.71, and the turn is dropped. The length test
  // avoids normalising a zero vector when the body faces straight up or down.
  if (glm::length(level) > 0.0f && glm::dot(glm::normalize(level), glm::normalize(offset)) < 0.0f) co_return;
  // Yaw measured from +Z towards +X: an offset of (1, 0, 1) gives 45 degrees. If the rival has
  // landed during the wait, FacePath replaces this heading on its next step in play.
  GetTransform().SetRotation(YawRotation(glm::degrees(std::atan2(offset.x, offset.z))));
}

engine::Sequence EnemyController::SpeedUpSequence() {
  if (WalkerController* w = walkerController_.Get()) w->movementSpeed = 25.0f;
  co_await engine::WaitSeconds(5);
  // 13 is also the speed a landing sets, so the rival returns to its usual ground speed.
  if (WalkerController* w = walkerController_.Get()) w->movementSpeed = 13.0f;
}

engine::Sequence EnemyController::SpawnRopeSequence() {
  co_await engine::WaitSeconds(1);
  // ropeInst changes only when a copy was made; without a rope template it keeps what it had.
  if (engine::GameObject* copy = SpawnRunnerRope(GetGameObject(), rope, ball, health_.Get())) ropeInst = copy;
}

engine::Sequence EnemyController::WinSequence() {
  co_await engine::WaitSeconds(1);
  SetAnimation(animator, 3);
  Stop();
}

void EnemyController::TriggerEnter(engine::Collider& other) {
  engine::GameObject& o = other.GetGameObject();
  const std::string& tag = o.Tag();
  if (tag == "Out") SetAnimation(animator, 2);
  if (tag == "Finish") {
    // Separate from win_, which follows the state of the whole game: a rival can be finished while
    // play goes on.
    stoppedAtFinish_ = true;
    if (Health* h = health_.Get()) h->speed = 0.0f;
    SetAnimation(animator, 3);
    if (engine::Rigidbody* body = rb_.Get()) body->SetVelocity(Vec3(0.0f));
  }
  if (tag == "Road") {
    // FindRoad also searches the ancestors, so a trigger on a child object can name the segment.
    // The distance is refreshed at once and does not wait for the next FacePath.
    if (Road* road = FindRoad(o)) {
      roadPath = road->roadPath;
      if (engine::BezierPath* p = roadPath.Get()) distanceTravelled = p->GetClosestDistanceAlongPath(GetTransform().Position());
    }
  }
  if (tag == "Ground") ReSpawn();
}

void EnemyController::CollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  const std::string& tag = collision.gameObject->Tag();
  if (tag == "Ground") ReSpawn();
  if (tag == "Road" && InState(GameState::Play)) {
    // Only a Road on the touched object itself names a segment; anything else keeps the one known.
    if (auto* road = collision.gameObject->GetComponent<Road>()) roadPath = road->roadPath;
    // Contact restores the running animation and frees the rope straight away, but jump_ stays
    // set; the landing itself is completed by EachStep once the walker reports Grounded.
    SetAnimation(animator, 1);
    ReleaseRope(ropeInst.Get());
  }
}

}  // namespace game
