/*
 * Turns held keys into a heading offset from the road and converts that heading into a position of
 * the finger controller's indicator. EachFrame eases the offset first, then asks RoadYaw for the
 * road's heading and sets the indicator so that the pivot faces heading plus offset. The
 * controller still does the turning, so both kinds of input share the indicator as their one
 * state.
 */
#include "game/input/KeyboardSteering.h"

#include <algorithm>
#include <cmath>

#include "game/input/FollowFingerRotate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/path/BezierPath.h"

namespace game {
namespace {

// Brings an angle into [-180, 180): 190 gives -170, -190 gives 170 and 180 itself gives -180. fmod
// keeps the sign of its input, hence the extra turn for negative results.
float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees - 180.0f;
}

// Lands exactly on the target once it is within one step, so the offset cannot overshoot or jitter
// around it.
float MoveTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

}  // namespace

void KeyboardSteering::EachFrame() {
  engine::Input& input = engine::Input::Get();
  const engine::PointerState& finger = input.Primary();
  if (finger.held || finger.pressed || finger.released) {  // a drag steers; the keys let go
    active_ = false;
    offset_ = 0.0f;
    return;
  }
  const int right = (input.KeyHeld(engine::Key::Right) || input.KeyHeld(engine::Key::D)) ? 1 : 0;
  const int left = (input.KeyHeld(engine::Key::Left) || input.KeyHeld(engine::Key::A)) ? 1 : 0;
  // Real time, like a finger: a slow-motion race does not make the keys sluggish.
  const float dt = static_cast<float>(engine::Engine::Get().GetTime().UnscaledDelta());
  if (right != left) {
    active_ = true;
    // At the default rates the full 35 degrees take 0.35 s to build up and about 0.39 s to fade.
    offset_ = MoveTowards(offset_, static_cast<float>(right - left) * maxOffset, turnRate * dt);
  } else if (active_) {
    offset_ = MoveTowards(offset_, 0.0f, returnRate * dt);
  }
  if (!active_) return;

  FollowFingerRotate* steer = steering.Get();
  engine::GameObject* pivot = steer ? steer->center.Get() : nullptr;
  float roadYaw = 0.0f;
  if (!pivot || !RoadYaw(roadYaw)) return;
  const float perUnit = steer->DegreesPerUnit();
  // perUnit is a divisor below; near zero, the indicator cannot express a heading.
  if (std::abs(perUnit) < 1e-4f) return;
  const engine::GameObject* parent = pivot->Parent();
  const float neutral = parent ? engine::Yaw(parent->GetTransform().Rotation()) : 0.0f;
  const float indicator = steer->Indicator().x;
  // The nearest indicator with that heading, so the pivot never unwinds a full circle.
  const float turn = Wrap180(roadYaw + offset_ - neutral - perUnit * indicator);
  // With perUnit 90, neutral 0 and the indicator at 5 (450 degrees), a wanted heading of 100 gives
  // Wrap180(-350) = 10, so the indicator moves to 5.11 and not back to 1.11.
  steer->SetIndicatorX(indicator + turn / perUnit);
}

bool KeyboardSteering::RoadYaw(float& yaw) const {
  const engine::BezierPath* road = currentRoad ? currentRoad() : nullptr;
  const engine::GameObject* body = runner.Get();
  if (!road || !body) return false;
  const float along = road->GetClosestDistanceAlongPath(body->GetTransform().Position());
  const engine::Vec3 d = road->GetDirectionAtDistance(along, engine::EndOfPathInstruction::Stop);
  // A direction with no horizontal part has no heading, so the caller leaves the indicator alone.
  if (d.x == 0.0f && d.z == 0.0f) return false;
  // Zero is along +z and 90 along +x, hence x as the first argument.
  yaw = glm::degrees(std::atan2(d.x, d.z));
  return true;
}

}  // namespace game
