#pragma once

namespace engine {
class Button;
}

namespace app {

// The shown screen's main button, the one Enter or Space would press: the topmost visible,
// interactable button marked main. Null when the screen shows none.
engine::Button* ShownMainButton();

}  // namespace app
