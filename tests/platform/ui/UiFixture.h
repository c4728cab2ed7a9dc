#pragma once
// A real engine with one scene holding a screen-space canvas, and helpers to build UI under it.
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace uitest {

using namespace engine;

struct UiFixture {
  Engine engine{1};
  Scene& scene = engine.ReplaceScene("ui", 0);
  Input& input = Input::Get();
  Ui& ui = Ui::Get();
  GameObject* canvas = MakeCanvas("Canvas", 0);

  GameObject* MakeCanvas(const std::string& name, int sortOrder) {
    GameObject* o = scene.CreateObject(name);
    AddCanvas(*o, sortOrder);
    return o;
  }
  // A point-anchored element (reference pixels).
  GameObject* Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.0f)) {
    GameObject* o = scene.CreateObject(name, parent ? parent : canvas);
    o->AddComponent<RectTransform>(anchor, size, position);
    return o;
  }
  // A button counting its clicks.
  Button* MakeButton(const std::string& name, int& clicks, GameObject* parent = nullptr, Vec2 anchor = {0.5f, 0.5f},
                     Vec2 size = {400, 200}, Vec2 position = Vec2(0.0f)) {
    Button* b = Element(name, parent, anchor, size, position)->AddComponent<Button>();
    b->AddClickAction([&clicks] { ++clicks; });
    return b;
  }
  Rect RectOf(const Component& c) const { return ui.ScreenRect(*c.GetComponent<RectTransform>()); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Press in one frame, release in the next.
  void Tap(Vec2 p) {
    input.InjectPointerDown(p);
    Frames();
    input.InjectPointerUp(p);
    Frames();
  }
};

}  // namespace uitest
