#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {

class RectTransform;

// An on-screen joystick of the dynamic kind. It lies hidden until the primary pointer goes down
// inside its object's rectangle (and on no button); then its ring appears centred on the press,
// and its knob follows the finger, held inside the ring. Every press centres the ring afresh.
//
// The readings are the knob's offset from the ring's centre over the ring's radius: each in
// -1..1, the pair never longer than 1. While that pair is no longer than the dead zone both read
// 0; beyond it both are passed on as they are (no snapping of one axis to 0 or 1).
//
// The ring and the knob are ordinary UI elements (usually Images, the knob under the ring), so
// whatever draws the canvas draws the joystick; the ring's width is its diameter. The readings
// are updated in EachFrame from that frame's pointer, so a physics step reads the last frame's.
class DynamicJoystick : public Component {
 public:
  Ref<RectTransform> ring;
  Ref<RectTransform> knob;
  float deadZone = 0.1f;

  float Horizontal() const { return reading_.x; }
  float Vertical() const { return reading_.y; }
  Vec2 Direction() const { return reading_; }
  bool IsHeld() const { return held_; }

  // While held, where it is on the screen in pixels: the ring's centre (the press), its radius
  // and the knob's centre. For anything that draws it other than through its elements.
  Vec2 RingCentre() const { return centre_; }
  float RingRadius() const;
  Vec2 KnobCentre() const { return centre_ + knobOffset_; }

  // The readings for a knob offset from the ring's centre and a ring radius (both in pixels).
  static Vec2 Reading(Vec2 offset, float radius, float deadZone);

  void Enabled() override;
  void FirstFrame() override;
  void Disabled() override;
  void EachFrame() override;

 private:
  bool StartsHere(Vec2 screenPoint) const;
  void Begin(Vec2 screenPoint);
  void Track(Vec2 screenPoint);
  void Release();
  void ShowRing(bool shown);

  Vec2 reading_{0.0f};
  Vec2 centre_{0.0f};
  Vec2 knobOffset_{0.0f};
  bool held_ = false;
  bool warned_ = false;
};

}  // namespace engine
