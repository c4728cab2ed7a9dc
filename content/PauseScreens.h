#pragma once
// The screens over the race: the pause screen (resume, skins, settings), the skins screen and
// the settings screen (sound and haptics). The settings screen opens from the home screen too.
namespace engine {
class GameObject;
}
namespace game {
class PausePanel;
}

namespace content {

// A tap on these never reaches what lies under them: each screen covers the whole canvas.
engine::GameObject* BuildSettingsPanel(engine::GameObject& canvas);
engine::GameObject* BuildSkinsPanel(engine::GameObject& canvas);
// The pause screen; its buttons resume the race or open the other two over it. Build it before
// them, so they are drawn over it.
engine::GameObject* BuildPauseScreen(engine::GameObject& canvas, game::PausePanel& pause);
// Binds the pause screen's skins and settings buttons to their screens.
void OpenFromPause(engine::GameObject& pauseScreen, engine::GameObject& skins, engine::GameObject& settings);

// Sprite names of these screens.
namespace panelsprites {
inline const char* const kCard = "panel/card";      // a dark rounded card
inline const char* const kRound = "panel/round";    // a round button with a shine
inline const char* const kSwitch = "panel/switch";  // an on/off pill
}  // namespace panelsprites
void RegisterPanelSprites();

}  // namespace content
