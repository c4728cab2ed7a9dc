/*
 * Builds screen elements as child objects in the parent's scene. MakeStretched and MakeElement
 * create the object with its RectTransform, and the other builders add their image, text or button
 * to that. The scene makes the objects, and the pointers returned are for further setup.
 */
#include "content/UiKit.h"

#include "platform/core/Scene.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

GameObject* MakeStretched(GameObject& parent, std::string name) {
  GameObject* o = parent.GetScene().CreateObject(std::move(name), &parent);
  o->AddComponent<engine::RectTransform>()->Stretch();
  return o;
}

engine::Image* MakeBackdrop(GameObject& parent, std::string name, Vec4 color) {
  GameObject* o = MakeStretched(parent, std::move(name));
  o->GetComponent<engine::RectTransform>()->overlay = true;
  return o->AddComponent<engine::Image>("", color);
}

GameObject* MakeElement(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* o = parent.GetScene().CreateObject(std::move(name), &parent);
  // RectTransform takes the size before the position, the reverse of this function's own
  // parameters; both are Vec2, so a swap would still compile.
  o->AddComponent<engine::RectTransform>(anchor, size, position);
  return o;
}

engine::Text* MakeText(GameObject& parent, std::string name, std::string text, float fontSize, Vec2 anchor,
                       Vec2 position, Vec2 size, Vec4 color) {
  GameObject* o = MakeElement(parent, std::move(name), anchor, position, size);
  auto* t = o->AddComponent<engine::Text>(std::move(text), fontSize);
  t->color = color;
  return t;
}

engine::Image* MakeImage(GameObject& parent, std::string name, std::string sprite, Vec4 color, Vec2 anchor,
                         Vec2 position, Vec2 size) {
  GameObject* o = MakeElement(parent, std::move(name), anchor, position, size);
  return o->AddComponent<engine::Image>(std::move(sprite), color);
}

engine::Button* MakeButton(GameObject& parent, std::string name, std::string label, Vec4 color, Vec2 anchor,
                           Vec2 position, Vec2 size, std::function<void()> action) {
  // The name is copied, not moved, because the label's name is built from it below.
  GameObject* o = MakeElement(parent, name, anchor, position, size);
  o->AddComponent<engine::Image>(sprites::kPill, color);
  auto* button = o->AddComponent<engine::Button>();
  // An empty action adds nothing, so the caller can bind one later through the returned button.
  if (action) button->AddClickAction(std::move(action));
  // The label scales with the button: a height of 100 gives a font size of 45.
  auto* text = MakeText(*o, name + " Label", std::move(label), size.y * 0.45f, Vec2(0.5f), Vec2(0.0f), size);
  text->color = Vec4(1.0f);
  return button;
}

}  // namespace content
