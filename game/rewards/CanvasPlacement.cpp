/*
 * Places, reparents and aligns objects that may be canvas elements or ordinary transforms,
 * choosing the path by whether a RectTransform is present. On a canvas, positions go through
 * anchoredPosition and the screen pivots that the Ui converts; elsewhere the plain transform is
 * used.
 */
#include "game/rewards/CanvasPlacement.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace game {
namespace {

engine::Vec2 PivotOf(const engine::GameObject* object) {
  if (!object) return engine::Vec2(0.5f);
  const auto* rect = object->GetComponent<engine::RectTransform>();
  return rect ? rect->pivot : engine::Vec2(0.5f);  // an object without one stretches over its parent
}

}  // namespace

engine::Vec3 LocalPosition(const engine::GameObject& object) {
  if (const auto* rect = object.GetComponent<engine::RectTransform>())
    return engine::Vec3(rect->anchoredPosition, object.GetTransform().LocalPosition().z);
  return object.GetTransform().LocalPosition();
}

void SetLocalPosition(engine::GameObject& object, engine::Vec3 position) {
  if (auto* rect = object.GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = engine::Vec2(position);
    return;
  }
  object.GetTransform().SetLocalPosition(position);
}

void AttachKeepingPosition(engine::GameObject& object, engine::GameObject& parent) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) {
    object.SetParent(&parent, true);
    return;
  }
  engine::Ui& ui = engine::Ui::Get();
  // Read before the reparenting, because SetAnchor changes what anchoredPosition is measured from;
  // writing the screen pivot back last restores the place on screen.
  const engine::Vec2 onScreen = ui.ScreenPivot(*rect);
  object.SetParent(&parent, true);
  rect->SetAnchor(PivotOf(&parent));
  ui.SetScreenPivot(*rect, onScreen);
}

void MoveOnto(engine::GameObject& object, const engine::GameObject& reference) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  const auto* at = reference.GetComponent<engine::RectTransform>();
  // Screen pivots need a rect on both sides, so a mixed pair falls back to transform positions.
  if (!rect || !at) {
    object.GetTransform().SetPosition(reference.GetTransform().Position());
    return;
  }
  rect->SetAnchor(PivotOf(object.Parent()));
  engine::Ui& ui = engine::Ui::Get();
  ui.SetScreenPivot(*rect, ui.ScreenPivot(*at));
}

}  // namespace game
