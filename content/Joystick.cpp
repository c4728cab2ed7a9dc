/*
 * Builds an on-screen joystick out of engine objects: a press area that carries the joystick
 * component, a ring image under it and a knob image under the ring. MakeJoystick registers both
 * sprites first, with a style for how each looks and a catalog entry for its size, and then makes
 * the images by the same names.
 */
#include "content/Joystick.h"

#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fx/SpriteStyles.h"
#include "platform/ui/DynamicJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"

namespace content {

using engine::Vec2;
using engine::Vec4;

namespace {

constexpr const char* kRingSprite = "joystick/ring";
constexpr const char* kKnobSprite = "joystick/knob";

void RegisterJoystickSprites() {
  engine::SpriteStyle ring;
  ring.shape = engine::SpriteShape::Ring;
  ring.color = Vec4(1.0f, 1.0f, 1.0f, 0.55f);
  ring.outlineWidth = 0.06f;
  engine::SpriteStyles::Get().Register(kRingSprite, ring);
  engine::SpriteCatalog::Get().Register(kRingSprite, Vec2(kJoystickRingSize));

  engine::SpriteStyle knob;
  knob.shape = engine::SpriteShape::Circle;
  knob.color = Vec4(1.0f, 1.0f, 1.0f, 0.85f);
  knob.shine = 0.3f;
  knob.shadow = 0.4f;
  engine::SpriteStyles::Get().Register(kKnobSprite, knob);
  engine::SpriteCatalog::Get().Register(kKnobSprite, Vec2(kJoystickKnobSize));
}

}  // namespace

engine::DynamicJoystick* MakeJoystick(engine::GameObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax) {
  RegisterJoystickSprites();
  engine::GameObject* area = MakeStretched(parent, std::move(name));
  // Anchors are fractions of the parent, so (0, 0) to (0.5, 1) gives the left half.
  area->GetComponent<engine::RectTransform>()->SetAnchors(anchorMin, anchorMax);
  auto* joystick = area->AddComponent<engine::DynamicJoystick>();

  engine::Image* ring = MakeImage(*area, "Joystick Ring", kRingSprite, Vec4(1.0f), Vec2(0.5f), Vec2(0.0f),
                                  Vec2(kJoystickRingSize));
  engine::Image* knob = MakeImage(ring->GetGameObject(), "Joystick Knob", kKnobSprite, Vec4(1.0f), Vec2(0.5f),
                                  Vec2(0.0f), Vec2(kJoystickKnobSize));
  // The knob is the ring's child, so this hides both. The area stays active, because the joystick
  // component sits on it and has to be there for the first press.
  ring->GetGameObject().SetActive(false);
  joystick->ring = ring->GetGameObject().GetComponent<engine::RectTransform>();
  joystick->knob = knob->GetGameObject().GetComponent<engine::RectTransform>();
  return joystick;
}

}  // namespace content
