/*
 * Runs the player's side of a run: each physics step turns the body towards the steering point,
 * then, in play only, shrinks the ball in flight and compares the walker's state with jump to
 * start a jump or finish a landing. Trigger and collision callbacks record the road and report the
 * finish or the ground. A run ends through LoseRun, at once, or through WinSequence, after a
 * second; both set the game state that stops the play part of EachStep.
 */
#include "game/runners/PlayerController.h"
#include "platform/audio/Audio.h"

#include "game/body/AnimationController.h"
#include "game/body/Health.h"
#include "game/body/RopeRelease.h"
#include "game/flow/GameManager.h"
#include "game/flow/PanelManager.h"
#include "game/input/FollowFingerRotate.h"
#include "game/movement/WalkerController.h"
#include "game/runners/RoadLookup.h"
#include "game/runners/RunnerRope.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/math/Rotation.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rope/ParticleAttachment.h"

namespace game {

using engine::Vec3;

namespace {

GameManager* Manager() { return GameManager::Instance(); }

bool InState(GameState s) {
  GameManager* gm = Manager();
  return gm && gm->CheckState(s);
}

void SetAnimation(const engine::Ref<AnimationController>& animator, int state) {
  if (AnimationController* a = animator.Get()) a->ChangeAnimationState(state);
}

// Acts on the attachment only, leaving the rope object in the scene. A null rope is accepted,
// since ropeInst is empty before the first rope.
void SetAttachmentEnabled(engine::GameObject* ropeObject, bool enabled) {
  if (!ropeObject) return;
  if (auto* r = ropeObject->GetComponent<RopeRelease>())
    if (engine::ParticleAttachment* a = r->particleAttachment.Get()) a->SetEnabled(enabled);
}

}  // namespace

void PlayerController::FirstFrame() {
  rb_ = GetComponent<engine::Rigidbody>();
  if (auto* a = GetComponent<AnimationController>()) animator = a;
  walkerController_ = GetComponent<WalkerController>();
  health_ = GetComponent<Health>();
  // Steering is switched on here, before play has begun.
  StartMove();
}

Health* PlayerController::GetHealth() const { return health_.Get(); }

// An eventID_ of 1 lets EachStep steer. The steering component is looked for on the first child of
// the rig's first child; if a link of that chain is missing, followRotate_ is empty and Steer only
// moves the rig.
void PlayerController::StartMove() {
  eventID_ = 1;
  engine::GameObject* rig = centerFollow.Get();
  engine::GameObject* pivot = rig ? rig->GetChild(0) : nullptr;
  engine::GameObject* point = pivot ? pivot->GetChild(0) : nullptr;
  followRotate_ = point ? point->GetComponent<FollowFingerRotate>() : nullptr;
}

void PlayerController::Steer() {
  engine::GameObject* rig = centerFollow.Get();
  if (!rig) return;
  engine::Transform& self = GetTransform();
  // The rig has to move first: the steering point hangs below it, so reading the point earlier
  // would give a position relative to where the runner was a step ago.
  rig->GetTransform().SetPosition(self.Position());
  FollowFingerRotate* steer = followRotate_.Get();
  if (!steer) return;
  const Vec3 point = steer->GetTransform().Position();
  const Vec3 here = self.Position();
  // The height difference is dropped so that the runner turns towards the point without leaning up
  // or down.
  const Vec3 look(point.x - here.x, 0.0f, point.z - here.z);
  const engine::Quat target = engine::FacingRotation(look, Vec3(0, 1, 0), self.Rotation());
  // Covers half of the remaining angle per physics step: 40 degrees off becomes 20, then 10. The
  // turn rate therefore depends on the step rate. Normalising keeps rounding errors from building
  // up in the rotation.
  self.SetRotation(glm::normalize(glm::slerp(self.Rotation(), target, 0.5f)));
}

void PlayerController::EachStep() {
  // Stands before the Play test, so the runner also turns outside play, until StopMove or a
  // collision with the ground sets eventID_ to 0.
  if (eventID_ == 1) Steer();
  if (!InState(GameState::Play)) return;
  Health* h = health_.Get();
  WalkerController* walker = walkerController_.Get();

  if (jump) {
    if (engine::GameObject* b = ball.Get()) {
      engine::Transform& t = b->GetTransform();
      // The ball shrinks by a fixed amount per step, so flight time is what costs size: from a
      // scale of 1.0 it takes about 900 steps in the air to reach the 0.1 at which the run is
      // lost.
      t.SetLocalScale(t.LocalScale() - Vec3(0.001f));
      if (t.LocalScale().x <= 0.1f) LoseRun(true);
    }
    // LoseRun may just have ended play. Going on would let the same step also handle a landing,
    // with its sound, animation and body trim, after the run is lost.
    if (!InState(GameState::Play)) return;
  }

  // A fall starts the jump; no input is read for it. Setting jump keeps the branch from running
  // again during the same flight and arms the landing branch below.
  if (walker && walker->CurrentControllerState() == ControllerState::Falling && !jump) {
    walker->movementSpeed = 10.0f;
    walker->HandleJumping();
    SetAnimation(animator, 2);
    // The rope appears a second after take-off, so ropeInst does not yet hold this jump's rope
    // here.
    StartSequence(SpawnRopeSequence());
    jump = true;
    if (engine::ParticleSystem* w = wind.Get()) w->Play();
    if (h) {
      h->ChangeScale();
      if (engine::ParticleSystem* f = h->footPrint.Get()) f->Stop();
    }
    engine::LogDebug("jump");
    engine::Audio::Get().Play(engine::Sound::Jump);
  }

  // Undoes what the take-off set up: ground speed instead of 10, the running animation, wind off
  // and footprints on again.
  if (walker && walker->CurrentControllerState() == ControllerState::Grounded && jump) {
    engine::LogDebug("landed");
    engine::Audio::Get().Play(engine::Sound::Land);
    walker->movementSpeed = 13.0f;
    SetAnimation(animator, 1);
    if (engine::GameObject* r = ropeInst.Get()) {
      // Clearing the target cuts the rope's tie to the runner, so it no longer follows during the
      // second before it is destroyed.
      if (auto* ded = r->GetComponent<RopeRelease>())
        if (engine::ParticleAttachment* a = ded->particleAttachment.Get()) a->target.Reset();
      GetScene().Destroy(r, 1.0);
    }
    if (hitParticle) {
      engine::GameObject* hit = GetScene().Instantiate(hitParticle, GetTransform().Position(), engine::kIdentityRotation);
      GetScene().Destroy(hit, 1.0);
    }
    jump = false;
    if (h) h->ChangeState();
    if (engine::ParticleSystem* w = wind.Get()) w->Stop();
    if (h)
      if (engine::ParticleSystem* f = h->footPrint.Get()) f->Play();
  }

  // Lies behind the Play test, so the running animation waits for the first step in play.
  if (!started_) {
    started_ = true;
    SetAnimation(animator, 1);
  }
}

// Ends the run for either kind of loss; stopBody true stands for the shrunken ball and false for
// the ground. It may be called again for the same fall, as the ground can report through both a
// trigger and a collision. Without a game manager it does nothing.
void PlayerController::LoseRun(bool stopBody) {
  GameManager* gm = Manager();
  if (!gm) return;
  if (PanelManager* panels = gm->panelManager.Get()) panels->ChangeState(Panels::HUDPanel, false, 1);
  // Tested before the state is set below; afterwards the game would already be over and the sound
  // would never play. A repeated call finds GameOver and stays silent.
  if (!gm->CheckState(GameState::GameOver)) engine::Audio::Get().Play(engine::Sound::Lose);
  // Stopping the body is the ball's loss; the ground leaves the runner to fall on.
  gm->NoteGameOverReason(stopBody ? GameOverReason::BallShrank : GameOverReason::FellOffRoad);
  gm->SetState(GameState::GameOver);
  // GameOverPanel reads the reason when it is enabled, so the reason must be noted before the
  // panel is shown.
  if (PanelManager* panels = gm->panelManager.Get()) panels->ChangeState(Panels::GameOverPanel, true, 1);
  if (stopBody) SetAttachmentEnabled(ropeInst.Get(), false);
  if (Health* h = health_.Get()) h->speed = 0.0f;
  if (stopBody)
    if (engine::Rigidbody* body = rb_.Get()) body->SetVelocity(Vec3(0.0f));
}

void PlayerController::TriggerEnter(engine::Collider& other) {
  engine::GameObject& o = other.GetGameObject();
  const std::string& tag = o.Tag();
  if (tag == "Out") SetAnimation(animator, 2);
  // Only starts the win: the game stays in its present state for the second that WinSequence
  // waits.
  if (tag == "Finish") Win();
  if (tag == "Road") {
    if (Road* road = FindRoad(o)) {
      roadPath = road->roadPath;
      if (engine::BezierPath* p = roadPath.Get()) distanceTravelled = p->GetClosestDistanceAlongPath(GetTransform().Position());
    }
  }
  if (tag == "Ground") LoseRun(false);
}

void PlayerController::CollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  const std::string& tag = collision.gameObject->Tag();
  if (tag == "Ground") {
    LoseRun(false);
    // LoseRun(false) leaves the velocity alone, so a solid contact has to stop the body itself. A
    // ground trigger does not, and there the runner falls on.
    if (engine::Rigidbody* body = rb_.Get()) body->SetVelocity(Vec3(0.0f));
    eventID_ = 0;
  }
  // Lets go of the rope at first contact; jump stays set, and EachStep does the rest of the
  // landing when the walker reports Grounded.
  if (tag == "Road" && InState(GameState::Play) && ropeInst) SetAttachmentEnabled(ropeInst.Get(), false);
}

void PlayerController::CheckGround() {
  if (Health* h = health_.Get()) h->ChangeState();
}

void PlayerController::SpawnRope() { StartSequence(SpawnRopeSequence()); }

void PlayerController::Win() { StartSequence(WinSequence()); }

engine::Sequence PlayerController::SpawnRopeSequence() {
  co_await engine::WaitSeconds(1);
  // The ball's position is read after the wait, so the rope starts where the ball is by then.
  // Without a rope template ropeInst keeps its old value.
  if (engine::GameObject* copy = SpawnRunnerRope(GetGameObject(), rope, ball, health_.Get())) ropeInst = copy;
}

// The manager is looked up after the wait, and without one the sequence ends with nothing changed.
// The HUD goes first, then the state changes and the completion panel comes up.
engine::Sequence PlayerController::WinSequence() {
  co_await engine::WaitSeconds(1);
  GameManager* gm = Manager();
  if (!gm) co_return;
  if (PanelManager* panels = gm->panelManager.Get()) panels->ChangeState(Panels::HUDPanel, false, 1);
  gm->SetState(GameState::Completed);
  engine::Audio::Get().Play(engine::Sound::Win);
  if (PanelManager* panels = gm->panelManager.Get()) panels->ChangeState(Panels::LevelCompletePanel, true, 1);
  SetAnimation(animator, 3);
  if (Health* h = health_.Get()) h->speed = 0.0f;
  if (engine::Rigidbody* body = rb_.Get()) body->SetVelocity(Vec3(0.0f));
  // Needed besides the state change, because EachStep steers in every state while eventID_ is 1.
  StopMove();
}

}  // namespace game
