/*
 * Taps the home panel's button once per scene load, injecting the pointer down in one call and the
 * up in a later one. It acts only while the panel is shown and the button is interactable, and
 * works out the button's centre afresh for each event.
 */
#include "app/HomeTapper.h"

#include "game/flow/GameManager.h"
#include "game/flow/PanelManager.h"
#include "game/screens/HomePanel.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace app {

void HomeTapper::AfterFrame() {
  game::GameManager* gm = game::GameManager::Instance();
  if (!gm || !gm->panelManager) return;
  if (!scene_.Is(gm)) {
    scene_ = gm;
    pressed_ = tapped_ = false;
  }
  engine::GameObject* panel = gm->panelManager->homePanel.Get();
  if (!panel || !panel->ActiveInHierarchy()) {
    pressed_ = false;
    return;
  }
  auto* home = panel->GetComponent<game::HomePanel>();
  engine::GameObject* buttonObject = home ? home->button.Get() : nullptr;
  auto* button = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr;
  auto* rect = buttonObject ? buttonObject->GetComponent<engine::RectTransform>() : nullptr;
  if (!button || !rect || !button->IsInteractable()) return;
  const engine::Vec2 centre = engine::Ui::Get().ScreenRect(*rect).Center();
  engine::Input& input = engine::Input::Get();
  // Once the release is sent, tapped_ stays set and neither branch runs again until a new scene
  // clears it.
  if (!pressed_ && !tapped_) {
    input.InjectPointerDown(centre);
    pressed_ = true;
  } else if (pressed_) {
    input.InjectPointerUp(centre);
    pressed_ = false;
    tapped_ = true;
  }
}

}  // namespace app
