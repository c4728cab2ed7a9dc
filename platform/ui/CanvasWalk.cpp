#include "platform/ui/CanvasWalk.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

void ApplyGroups(UiNode& node) {
  for (const CanvasGroup* g : node.object->GetComponents<CanvasGroup>()) {
    if (!g->IsEnabled()) continue;
    node.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    node.interactable = node.interactable && g->interactable;
    node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
  }
}

void Visit(UiNode node, const std::function<void(const UiNode&)>& visit) {
  ApplyGroups(node);
  if (RectTransform* r = node.object->GetComponent<RectTransform>()) r->StoreLaidOutRect(node.frame.ScreenRect());
  visit(node);
  for (GameObject* child : node.object->Children()) {
    if (!child->ActiveSelf() || child->IsMarkedForDestroy()) continue;
    UiNode next = node;
    next.object = child;
    const Vec3 scale = child->GetTransform().LocalScale();
    next.frame = node.frame.Child(child->GetComponent<RectTransform>(), Vec2(scale.x, scale.y));
    Visit(next, visit);
  }
}

}  // namespace

void WalkCanvas(Canvas& canvas, Vec2 screenSize, const std::function<void(const UiNode&)>& visit) {
  UiNode root;
  root.object = &canvas.GetGameObject();
  root.frame = RectFrame::ForScreen(screenSize, canvas.ScaleFactor());
  Visit(root, visit);
}

}  // namespace engine
