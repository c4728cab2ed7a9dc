#include "platform/ui/DynamicJoystick.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace engine {

Vec2 DynamicJoystick::Reading(Vec2 offset, float radius, float deadZone) {
  if (!(radius > 0.0f)) return Vec2(0.0f);
  Vec2 r = offset / radius;
  const float lengthSquared = glm::dot(r, r);
  if (lengthSquared > 1.0f) r /= std::sqrt(lengthSquared);
  // Compared squared, so a reading of exactly the dead zone is inside it.
  if (glm::dot(r, r) <= deadZone * deadZone) return Vec2(0.0f);
  return r;
}

float DynamicJoystick::RingRadius() const {
  const RectTransform* r = ring.Get();
  return r ? Ui::Get().ScreenRect(*r).Width() * 0.5f : 0.0f;
}

void DynamicJoystick::Enabled() { Release(); }

// The ring may have been set after the joystick was enabled: hide it before the first look.
void DynamicJoystick::FirstFrame() {
  if (!held_) ShowRing(false);
}

void DynamicJoystick::Disabled() { Release(); }

void DynamicJoystick::EachFrame() {
  const PointerState& pointer = Input::Get().Primary();
  if (pointer.pressed) {
    // Where the finger went down, which may differ from where it is by the end of the frame.
    Vec2 at = pointer.position;
    for (const PointerTransition& t : Input::Get().PrimaryTransitions())
      if (t.down) at = t.position;
    if (StartsHere(at)) Begin(at);
  }
  if (!held_) return;
  if (pointer.held)
    Track(pointer.position);
  else
    Release();
}

bool DynamicJoystick::StartsHere(Vec2 screenPoint) const {
  if (const RectTransform* area = GetComponent<RectTransform>())
    if (!Ui::Get().ScreenRect(*area).Contains(screenPoint)) return false;
  // A press on a button is the button's.
  return Ui::Get().FindButtonAt(screenPoint) == nullptr;
}

void DynamicJoystick::Begin(Vec2 screenPoint) {
  if (!ring) {
    if (!warned_) LogWarning("joystick '{}' has no ring; it reads 0", GetGameObject().Name());
    warned_ = true;
    return;
  }
  held_ = true;
  centre_ = screenPoint;
  ShowRing(true);
  Ui::Get().SetScreenPivot(*ring, screenPoint);
  Track(screenPoint);
}

void DynamicJoystick::Track(Vec2 screenPoint) {
  const float radius = RingRadius();
  Vec2 offset = screenPoint - centre_;
  const float length = glm::length(offset);
  if (length > radius) offset *= radius > 0.0f ? radius / length : 0.0f;
  knobOffset_ = offset;
  reading_ = Reading(screenPoint - centre_, radius, deadZone);
  if (RectTransform* k = knob.Get()) Ui::Get().SetScreenPivot(*k, centre_ + knobOffset_);
}

void DynamicJoystick::Release() {
  held_ = false;
  reading_ = Vec2(0.0f);
  knobOffset_ = Vec2(0.0f);
  ShowRing(false);
}

void DynamicJoystick::ShowRing(bool shown) {
  if (RectTransform* r = ring.Get(); r && &r->GetGameObject() != &GetGameObject()) r->GetGameObject().SetActive(shown);
}

}  // namespace engine
