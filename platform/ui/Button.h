#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

// A tappable element: its RectTransform's screen rectangle is what a tap must hit. The Ui
// service delivers a click (a press and a release of the primary pointer over this button,
// while it is active in the scene and interactable at both moments, and it is the topmost
// button under the pointer) at the start of the frame's EachFrame step, by calling onClick's
// actions in order.
//
// Actions are bound by the scene; one that touches a component should hold a Ref to it, since
// the button may outlive it.
class Button : public Component {
 public:
  using Action = std::function<void()>;

  bool interactable = true;
  // The screen's main button: Enter or Space presses it while it is shown and interactable.
  bool mainButton = false;
  std::vector<Action> onClick;

  void AddClickAction(Action action) { onClick.push_back(std::move(action)); }
  // Runs the actions now, without any checks (over a copy, so an action may add more).
  void InvokeClick();

  // Its own flag, its component enabled, its object active in the scene, and no enabled
  // CanvasGroup above it (or on it) with interactable off.
  bool IsInteractable() const;
};

}  // namespace engine
