#pragma once
// Small builders for the screens: panels, labels, buttons and bars on a 1080 x 1920 canvas.
// Positions and sizes are reference pixels; anchors are fractions of the parent.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

// Sprite names: the renderer draws each as a shape made by the project, tinted by the colour.
namespace sprites {
inline const char* const kRounded = "rounded";  // a rounded rectangle
inline const char* const kPill = "pill";        // fully rounded ends
inline const char* const kCircle = "circle";
}  // namespace sprites

// A full-screen element: a panel, an overlay.
engine::GameObject* MakeStretched(engine::GameObject& parent, std::string name);
// A full-screen image behind the rest of its panel (a shade, a backdrop): an overlay of its
// panel, so the layout checks let the panel's elements lie on it.
engine::Image* MakeBackdrop(engine::GameObject& parent, std::string name, engine::Vec4 color);
// Marks an element as meant to sit over others (a badge, a burst, a piece layered on a picture).
template <class C> C* AsOverlay(C* component) {
  component->template GetComponent<engine::RectTransform>()->overlay = true;
  return component;
}
// An element pinned to an anchor point of its parent.
engine::GameObject* MakeElement(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size);
engine::Text* MakeText(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                       engine::Vec4 color = engine::Vec4(1.0f));
engine::Image* MakeImage(engine::GameObject& parent, std::string name, std::string sprite, engine::Vec4 color,
                         engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// A big rounded button with a label; the action is bound to its click.
engine::Button* MakeButton(engine::GameObject& parent, std::string name, std::string label, engine::Vec4 color,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           std::function<void()> action);

}  // namespace content
