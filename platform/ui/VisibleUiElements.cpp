#include "platform/ui/VisibleUiElements.h"

#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace engine {

std::vector<VisibleUiElement> VisibleUiElements(const Scene& scene) {
  Ui& ui = Ui::Get();
  std::vector<VisibleUiElement> out;
  // Ids of the objects met so far on this walk, so a child finds its parent's (lookups only,
  // never iterated: the order comes from the walk).
  std::unordered_map<const GameObject*, int> ids;
  const Vec2 screen = Input::Get().ScreenSize();
  for (Canvas* canvas : ui.CanvasesInDrawOrder(scene)) {
    WalkCanvas(*canvas, screen, [&](const UiNode& node) {
      if (!(node.alpha > 0.0f)) return;  // faded out, and so is everything under it
      const GameObject* parentObject = node.object == &canvas->GetGameObject() ? nullptr : node.object->Parent();
      const auto parent = parentObject ? ids.find(parentObject) : ids.end();
      if (parentObject && parent == ids.end()) return;  // under a faded-out element
      VisibleUiElement e;
      e.id = static_cast<int>(out.size());
      e.parent = parent == ids.end() ? -1 : parent->second;
      e.name = node.object->Name();
      e.rect = node.frame.ScreenRect();
      for (const Button* b : node.object->GetComponents<Button>())
        e.interactable = e.interactable || (node.blocksRaycasts && ui.AcceptsTaps(*b) && b->IsInteractable());
      if (const RectTransform* r = node.object->GetComponent<RectTransform>()) e.overlay = r->overlay;
      ids.emplace(node.object, e.id);
      out.push_back(std::move(e));
    });
  }
  return out;
}

}  // namespace engine
