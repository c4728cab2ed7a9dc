/*
 * Runs a button's actions and walks up its object's parents to decide whether it is interactable.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void Button::InvokeClick() {
  const std::vector<Action> actions = onClick;
  // Empty actions are skipped, because calling an empty std::function throws.
  for (const Action& a : actions)
    if (a) a();
}

bool Button::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  for (const GameObject* o = &GetGameObject(); o; o = o->Parent())
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->IsEnabled() && !g->interactable) return false;
  return true;
}

}  // namespace engine
