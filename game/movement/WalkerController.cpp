/*
 * Turns input, ground checks and stored momentum into one velocity for the ground mover at each
 * physics step. EachStep checks the ground, settles the state, updates momentum for that state and
 * then adds the input's movement; the order matters because later stages read what earlier ones
 * left. State changes can themselves alter momentum or raise OnLand. The movement velocity saved
 * by one step is what a later loss of ground carries over into momentum.
 */
#include "game/movement/WalkerController.h"

#include <optional>

#include "game/flow/GameManager.h"
#include "game/movement/CeilingDetector.h"
#include "game/movement/GroundMover.h"
#include "game/movement/RunnerInput.h"
#include "game/movement/VectorMath.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

using engine::Vec3;
namespace vm = vectormath;

namespace {

bool InPlay() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->CheckState(GameState::Play);
}

float StepDelta() { return engine::Engine::Get().GetTime().DeltaTime(); }

}  // namespace

void WalkerController::FirstFrame() {
  mover_ = GetComponent<GroundMover>();
  characterInput_ = GetComponent<RunnerInput>();
  ceilingDetector_ = GetComponent<CeilingDetector>();
  if (!characterInput_)
    engine::LogWarning("No character input script has been attached to this gameobject ({})", GetGameObject().Name());
}

void WalkerController::EachFrame() {
  const bool now = IsJumpKeyPressed();
  // Latched until a step clears it, so a press in a frame without a physics step still stands at
  // the next one.
  if (!jumpKeyIsPressed && now) jumpKeyWasPressed = true;
  if (!now && !jumpKeyIsPressed) jumpKeyWasLetGo = true;
  jumpKeyIsPressed = now;
}

bool WalkerController::IsJumpKeyPressed() const {
  const RunnerInput* input = characterInput_.Get();
  return input && input->IsJumpKeyPressed();
}

void WalkerController::EachStep() {
  // Nothing is updated on this path: momentum, state and saved velocities keep their last values.
  if (!InPlay() || stopController) return;
  GroundMover* m = mover_.Get();
  if (!m) return;
  m->CheckForGround();
  currentControllerState = DetermineControllerState();
  HandleMomentum();
  Vec3 velocity = CalculateMovementVelocity();
  const std::optional<SupportContacts::Support> support =
      currentControllerState == ControllerState::Falling ? m->GetSupport() : std::nullopt;
  if (support) SlideOffEdge(*support);
  const Vec3 world = GetMomentum();
  m->SetExtendSensorRange(IsGrounded());
  velocity += world;
  // The input's movement can press into the edge too, so the sum is trimmed although SlideOffEdge
  // has already trimmed the momentum.
  if (support) velocity = vm::RemoveInto(velocity, support->normal);
  m->SetVelocity(velocity);
  savedVelocity = velocity;
  // Taken after the trim, so it holds the movement the surface allowed; OnGroundContactLost reads
  // it in a later step.
  savedMovementVelocity = velocity - world;
  jumpKeyWasPressed = false;
  jumpKeyWasLetGo = false;
  // Cleared only after DetermineControllerState has read the hit.
  if (CeilingDetector* c = ceilingDetector_.Get()) c->ResetFlags();
}

Vec3 WalkerController::GetMomentum() const {
  if (!useLocalMomentum) return momentum;
  // With w at 0 the matrix's translation stays out: momentum is a direction, not a point.
  return Vec3(GetTransform().LocalToWorld() * engine::Vec4(momentum, 0.0f));
}

void WalkerController::StoreWorldMomentum(Vec3 world) {
  momentum = useLocalMomentum ? Vec3(GetTransform().WorldToLocal() * engine::Vec4(world, 0.0f)) : world;
}

void WalkerController::AddMomentum(Vec3 v) { StoreWorldMomentum(GetMomentum() + v); }

bool WalkerController::IsRisingOrFalling() const {
  const Vec3 vertical = vm::Extract(GetMomentum(), GetTransform().Up());
  return glm::length(vertical) > 0.001f;
}

bool WalkerController::IsGroundTooSteep() const {
  const GroundMover* m = mover_.Get();
  // No ground counts as too steep, so a caller must check for ground itself, as
  // DetermineControllerState does.
  if (!m || !m->IsGrounded()) return true;
  const Vec3 n = vm::Unit(m->GetGroundNormal());
  // Rounding can carry the dot product just past 1, where acos gives NaN.
  const float cosine = glm::clamp(glm::dot(n, vm::Unit(GetTransform().Up())), -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine)) > slopeLimit;
}

// Runs before the new state is assigned and before HandleMomentum clears the vertical part, so
// listeners get the landing speed but still see the old state. A state set by a listener is
// overwritten when DetermineControllerState returns.
void WalkerController::OnLandRaised() { OnLand.Raise(GetMomentum()); }

ControllerState WalkerController::DetermineControllerState() {
  const bool rising = IsRisingOrFalling() && glm::dot(GetMomentum(), GetTransform().Up()) > 0.0f;
  const bool grounded = mover_ && mover_->IsGrounded();
  const bool sliding = grounded && IsGroundTooSteep();
  const bool ceilingHit = ceilingDetector_ && ceilingDetector_->HitCeiling();

  switch (currentControllerState) {
    case ControllerState::Grounded:
      // Upward momentum wins over ground contact; otherwise HandleMomentum would zero a push from
      // AddMomentum before it could lift the runner.
      if (rising) {
        OnGroundContactLost();
        return ControllerState::Rising;
      }
      if (grounded) return sliding ? ControllerState::Sliding : ControllerState::Grounded;
      OnGroundContactLost();
      return ControllerState::Falling;
    case ControllerState::Sliding:
      if (rising) {
        OnGroundContactLost();
        return ControllerState::Rising;
      }
      if (sliding) return ControllerState::Sliding;
      if (grounded) {
        OnLandRaised();
        return ControllerState::Grounded;
      }
      return ControllerState::Falling;
    case ControllerState::Falling:
      if (rising) return ControllerState::Rising;
      if (sliding) {
        OnLandRaised();
        return ControllerState::Sliding;
      }
      if (grounded) {
        OnLandRaised();
        return ControllerState::Grounded;
      }
      return ControllerState::Falling;
    case ControllerState::Rising:
      if (rising) {
        if (ceilingHit) {
          OnCeilingContact();
          return ControllerState::Falling;
        }
        return ControllerState::Rising;
      }
      if (sliding) return ControllerState::Sliding;
      if (grounded) {
        OnLandRaised();
        return ControllerState::Grounded;
      }
      return ControllerState::Falling;
    // Ground is not consulted while Jumping, so a surface still sensed at takeoff cannot end the
    // jump.
    case ControllerState::Jumping: {
      // The window is whole steps of the fixed clock, compared with the engine's tolerance.
      const double elapsed = engine::Engine::Get().GetTime().Now() - currentJumpStartTime;
      if (elapsed > static_cast<double>(jumpDuration) + engine::Time::kTolerance) return ControllerState::Rising;
      if (jumpKeyWasLetGo) return ControllerState::Rising;
      if (ceilingHit) {
        OnCeilingContact();
        return ControllerState::Falling;
      }
      return ControllerState::Jumping;
    }
  }
  return ControllerState::Falling;
}

void WalkerController::HandleMomentum() {
  const Vec3 up = GetTransform().Up();
  Vec3 m = GetMomentum();
  Vec3 vertical(0.0f), horizontal(0.0f);
  if (m != Vec3(0.0f)) {
    vertical = vm::Extract(m, up);
    horizontal = m - vertical;
  }
  const float dt = StepDelta();
  float rate = airFriction;
  if (currentControllerState != ControllerState::Grounded) {
    vertical -= up * gravity * dt;
  } else {
    vertical = Vec3(0.0f);
    rate = groundFriction;
  }
  // Friction takes off speed, not a share of it: at a 0.02 s step, groundFriction 100 removes 2
  // units per second each step and airFriction 0.5 removes 0.01, stopping at zero.
  horizontal = vm::TowardLength(horizontal, rate, 0.0f, dt);
  m = vertical + horizontal;
  if (currentControllerState == ControllerState::Sliding && mover_) {
    const Vec3 n = vm::Unit(mover_->GetGroundNormal());
    // Keeps the slide along the surface. The down-slope share of the gravity added above survives
    // this, and slideGravity adds to it.
    m = m - n * glm::dot(m, n);
    Vec3 down = -up - n * glm::dot(-up, n);
    m += engine::SafeNormalize(down) * slideGravity * dt;
  }
  // Replaces the vertical part each step, gravity included, so the rise holds at jumpSpeed until
  // the state changes.
  if (currentControllerState == ControllerState::Jumping) m = vm::Remove(m, up) + up * jumpSpeed;
  StoreWorldMomentum(m);
}

Vec3 WalkerController::CalculateMovementDirection() const {
  const RunnerInput* input = characterInput_.Get();
  if (!input || !InPlay()) return Vec3(0.0f);
  Vec3 right = GetTransform().Right();
  Vec3 forward = GetTransform().Forward();
  if (const engine::GameObject* cam = cameraTransform.Get()) {
    const Vec3 up = GetTransform().Up();
    // Flattened and made unit length again, so a camera pitched 30 degrees down still steers at
    // full strength rather than 0.87 of it.
    right = engine::SafeNormalize(vm::Remove(cam->GetTransform().Right(), up));
    forward = engine::SafeNormalize(vm::Remove(cam->GetTransform().Forward(), up));
  }
  Vec3 direction = right * input->GetHorizontalMovementInput() + forward * input->GetVerticalMovementInput();
  // The forward input is a Health speed and may exceed 1: a speed of 5 is cut to 1 and gives the
  // full movementSpeed, while 0.5 gives half of it.
  if (glm::length(direction) > 1.0f) direction = glm::normalize(direction);
  return direction;
}

Vec3 WalkerController::CalculateMovementVelocity() const {
  Vec3 velocity = CalculateMovementDirection() * movementSpeed;
  if (currentControllerState != ControllerState::Grounded) velocity *= airControl;
  return velocity;
}

// Falling but resting on something the sensor cannot see: an edge under the capsule, not
// under the centre. Pressing down into it, the body would stay there as long as the contact's
// friction held it; instead the momentum loses what pushes into the surface, and gravity tips
// the body over the edge, away from where it rests, as it would a ball on a table's corner.
void WalkerController::SlideOffEdge(const SupportContacts::Support& support) {
  // HandleMomentum has already added this step's downward gravity, so the trim removes its push
  // into the edge as well. When away is zero, only the trim acts.
  StoreWorldMomentum(vm::RemoveInto(GetMomentum(), support.normal) + support.away * gravity * StepDelta());
}

void WalkerController::HandleJumping() {
  // Must come before OnJumpStart: it shortens the whole momentum vector, and would cut into the
  // jump speed if that were already added.
  OnGroundContactLost();
  OnJumpStart();
  currentControllerState = ControllerState::Jumping;
}

void WalkerController::OnGroundContactLost() {
  const Vec3 up = GetTransform().Up();
  const Vec3 world = GetMomentum();
  const float h = glm::length(vm::Remove(world, up));
  // Carried movement only fills what momentum leaves of movementSpeed: with 5 of 7 already there,
  // at most 2 is added.
  const float limit = glm::clamp(movementSpeed - h, 0.0f, movementSpeed);
  const Vec3 carried = vm::ClampLength(savedMovementVelocity, limit);
  const Vec3 v = world + carried;
  float length = glm::length(v);
  const Vec3 dir = length > 0.0f ? v / length : Vec3(0.0f);
  const float airSpeed = movementSpeed * airControl;
  // Air control will supply airSpeed again each step, so it is taken off here. Running at 7 with
  // no momentum, 7 is carried, 2.8 comes off and 4.2 stays; 4.2 plus 2.8 of air movement keeps the
  // runner at 7.
  length = length < airSpeed ? 0.0f : length - airSpeed;
  StoreWorldMomentum(dir * length);
}

void WalkerController::OnJumpStart() {
  StoreWorldMomentum(GetMomentum() + GetTransform().Up() * jumpSpeed);
  currentJumpStartTime = engine::Engine::Get().GetTime().Now();
  // Listeners get the momentum with the jump speed in it, but HandleJumping sets the Jumping state
  // only after they return.
  OnJump.Raise(GetMomentum());
}

// Without this the upward momentum would read as rising again in the next step.
void WalkerController::OnCeilingContact() { StoreWorldMomentum(vm::Remove(GetMomentum(), GetTransform().Up())); }

}  // namespace game
