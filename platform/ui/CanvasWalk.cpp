#include "platform/ui/CanvasWalk.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RememberedCast.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// One pass over an object's components, as the walk meets it each frame: its groups applied to
// `node` in the order they were added, and its rectangle (the first, as GetComponent finds it).
RectTransform* ReadElement(UiNode& node) {
  RectTransform* rect = nullptr;
  for (const auto& c : node.object->Components()) {
    if (c->IsMarkedForDestroy()) continue;
    if (const auto* g = RememberedCast<const CanvasGroup>(c.get())) {
      if (!g->IsEnabled()) continue;
      node.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      node.interactable = node.interactable && g->interactable;
      node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    } else if (!rect) {
      rect = RememberedCast<RectTransform>(c.get());
    }
  }
  return rect;
}

// `node` has its element read: groups applied, `rect` its rectangle.
void Visit(const UiNode& node, RectTransform* rect, const std::function<void(const UiNode&)>& visit) {
  if (rect) rect->StoreLaidOutRect(node.frame.ScreenRect());
  visit(node);
  for (GameObject* child : node.object->Children()) {
    if (!child->ActiveSelf() || child->IsMarkedForDestroy()) continue;
    UiNode next = node;
    next.object = child;
    RectTransform* childRect = ReadElement(next);
    const Vec3 scale = child->GetTransform().LocalScale();
    next.frame = node.frame.Child(childRect, Vec2(scale.x, scale.y));
    Visit(next, childRect, visit);
  }
}

}  // namespace

void WalkCanvas(Canvas& canvas, Vec2 screenSize, const std::function<void(const UiNode&)>& visit) {
  UiNode root;
  root.object = &canvas.GetGameObject();
  root.frame = RectFrame::ForScreen(screenSize, canvas.ScaleFactor());
  RectTransform* rect = ReadElement(root);
  Visit(root, rect, visit);
}

}  // namespace engine
