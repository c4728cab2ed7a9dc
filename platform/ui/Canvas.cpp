/*
 * Registers a new canvas with Ui and works out its scale and reference size from Input's current
 * screen size on every call.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace engine {

void Canvas::Created() { Ui::Get().AddCanvas(*this); }

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->IsEnabled()) return 1.0f;
  return scaler->ScaleFactor(Input::Get().ScreenSize());
}

// A 540 x 960 screen at scale 0.5 gives 1080 x 1920.
Vec2 Canvas::ReferenceSize() const { return Input::Get().ScreenSize() / ScaleFactor(); }

Canvas* AddCanvas(GameObject& object, int sortOrder) {
  // A RectTransform or scaler already on the object keeps its settings.
  if (!object.GetComponent<RectTransform>()) object.AddComponent<RectTransform>()->Stretch();
  if (!object.GetComponent<CanvasScaler>()) object.AddComponent<CanvasScaler>();
  return object.AddComponent<Canvas>(sortOrder);
}

}  // namespace engine
