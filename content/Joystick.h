#pragma once
// The on-screen joystick: a ring and a knob that appear where a press lands.
#include <string>

#include "platform/math/Math.h"

namespace engine {
class DynamicJoystick;
class GameObject;
}  // namespace engine

namespace content {

// Diameters in reference pixels.
inline constexpr float kJoystickRingSize = 360.0f;
inline constexpr float kJoystickKnobSize = 150.0f;

// A joystick taking presses anywhere in the part of the parent between the anchors.
engine::DynamicJoystick* MakeJoystick(engine::GameObject& parent, std::string name, engine::Vec2 anchorMin,
                                      engine::Vec2 anchorMax);

}  // namespace content
