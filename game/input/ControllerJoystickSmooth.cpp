/*
 * Reads the joystick on each physics step and moves the object in the way controllerDirection
 * selects, provided a GameManager exists and is in Play. The two single-axis modes and Line
 * compute a target and leave the speed limit to MoveTowards, while Both moves and turns by itself.
 * The move methods check for the joystick themselves, so they can also be called directly, but the
 * Play check is made only in EachStep.
 */
#include "game/input/ControllerJoystickSmooth.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/ui/DynamicJoystick.h"

namespace game {

using engine::Vec3;

namespace {

float StepLength() { return engine::Engine::Get().GetTime().DeltaTime(); }

}  // namespace

void ControllerJoystickSmooth::FindJoystick() { joystick = GetScene().FindObjectOfType<engine::DynamicJoystick>(); }

bool ControllerJoystickSmooth::Ready() {
  if (joystick) return true;
  if (!warned_) engine::LogWarning("ControllerJoystickSmooth on '{}' has no joystick; it does nothing", GetGameObject().Name());
  warned_ = true;
  return false;
}

void ControllerJoystickSmooth::EachStep() {
  if (!Ready()) return;
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->CheckState(GameState::Play)) return;
  switch (controllerDirection) {
    case ControllerDirection::Horizontal: MoveHorinzontal(); break;
    case ControllerDirection::Vertical: MoveVertical(); break;
    case ControllerDirection::Both: MoveJoystick(); break;
    case ControllerDirection::Line: MoveDefaultDirection(); break;
  }
}

void ControllerJoystickSmooth::MoveTowards(Vec3 target) {
  engine::Transform& self = GetTransform();
  const Vec3 p = self.Position();
  const Vec3 gap = target - p;
  const float distance = glm::length(gap);
  const float maxStep = moveSpeed * StepLength();
  // At a speed of 10 and a step of 0.02 seconds the object covers at most 0.2 units; a nearer
  // target is taken exactly, which avoids overshoot and jitter around it.
  self.SetPosition(distance <= maxStep || distance == 0.0f ? target : p + gap / distance * maxStep);
}

void ControllerJoystickSmooth::MoveHorinzontal() {
  if (!Ready()) return;
  const Vec3 p = GetTransform().Position();
  // The stick value is an offset from the present position: a value of 1 aims one unit ahead, and
  // the clamp stops the aim at the range.
  MoveTowards(Vec3(std::clamp(p.x + joystick->Horizontal(), -range, range), p.y, p.z));
}

void ControllerJoystickSmooth::MoveVertical() {
  if (!Ready()) return;
  const Vec3 p = GetTransform().Position();
  MoveTowards(Vec3(p.x, p.y, std::clamp(p.z + joystick->Vertical(), -range, range)));
}

void ControllerJoystickSmooth::MoveJoystick() {
  if (!Ready()) return;
  const Vec3 d(joystick->Horizontal(), 0.0f, joystick->Vertical());
  // Small deflections are ignored, so a resting stick neither moves the object nor supplies a
  // direction too short to face.
  if (glm::length(d) <= 0.1f) return;
  engine::Transform& self = GetTransform();
  const float t = StepLength();
  const float turn = std::clamp(rotateSpeed * t, 0.0f, 1.0f);
  self.SetRotation(glm::slerp(self.Rotation(), engine::FacingRotation(d), turn));
  // The step scales with the deflection, so a half push moves at half speed; range does not limit
  // this mode.
  self.SetPosition(self.Position() + d * std::clamp(moveSpeed * t, 0.0f, 1.0f));
}

void ControllerJoystickSmooth::MoveDefaultDirection() {
  if (!Ready()) return;
  const float h = joystick->Horizontal();
  const float v = joystick->Vertical();
  const Vec3 p = GetTransform().Position();
  const bool levelH = -0.5f < h && h < 0.5f;
  const bool levelV = -0.5f < v && v < 0.5f;
  Vec3 target(0.0f);
  // A direction needs one axis beyond 0.5 and the other strictly within it. With range 5 and the
  // object at (2, 0, 1), a push of v 0.8 and h 0.2 aims at (2, 0, 5).
  if (v > 0.5f && levelH)
    target = Vec3(p.x, p.y, range);
  else if (v < -0.5f && levelH)
    target = Vec3(p.x, p.y, -range);
  else if (h > 0.5f && levelV)
    target = Vec3(range, p.y, p.z);
  else if (h < -0.5f && levelV)
    target = Vec3(-range, p.y, p.z);
  if (h == 0.0f || v == 0.0f) return;
  GetTransform().LookAt(target);
  MoveTowards(target);
}

}  // namespace game
