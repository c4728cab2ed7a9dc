#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The settings screen: sound and haptics, each on or off, stored under "SoundOn" and
// "HapticsOn" (1 on, the default; 0 off). Each tap on a switch stores the new value at once;
// showing the screen stores nothing. Reached from the home screen and from the pause screen.
// Haptics off is read by the TapticManager, sound off by the sound service.
class SettingsPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> soundText;     // "ON" or "OFF"
  engine::Ref<engine::Image> soundSwitch;  // tinted by the value
  engine::Ref<engine::Text> hapticsText;
  engine::Ref<engine::Image> hapticsSwitch;

  static bool SoundOn();
  static bool HapticsOn();
  // Tells the sound service the stored setting: at each scene build and on each flip.
  static void ApplySound();

  void ToggleSound();
  void ToggleHaptics();
  // Hides the screen (its back button).
  void Close();
  // Writes both switches from the store.
  void Refresh();

  void Enabled() override;
};

}  // namespace game
