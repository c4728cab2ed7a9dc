/*
 * Keeps the last main button in the UI's list, so that list's order decides between several.
 */
#include "app/monkey/MainButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"

namespace app {

engine::Button* ShownMainButton() {
  engine::Button* main = nullptr;
  for (engine::Button* b : engine::Ui::Get().VisibleInteractableButtons())
    if (b->mainButton) main = b;
  return main;
}

}  // namespace app
