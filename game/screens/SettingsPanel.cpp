/*
 * Shows and flips two stored switches. A tap writes the opposite value to the store, then Refresh
 * reads the store back to draw both, so no copy is held here that could drift from it. Sound takes
 * one more step in between, the push to the audio service.
 */
#include "game/screens/SettingsPanel.h"

#include "game/progress/StoreKeys.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

const engine::Vec4 kOnColor{0.20f, 0.78f, 0.35f, 1.0f};
const engine::Vec4 kOffColor{0.55f, 0.57f, 0.64f, 1.0f};

void Flip(const char* key) { engine::Prefs().SetInt(key, SettingOn(key) ? 0 : 1); }

void Show(engine::Text* text, engine::Image* image, bool on) {
  if (text) text->text = on ? "ON" : "OFF";
  if (image) image->color = on ? kOnColor : kOffColor;
}

}  // namespace

bool SettingsPanel::SoundOn() { return SettingOn(kSoundOnKey); }
bool SettingsPanel::HapticsOn() { return SettingOn(kHapticsOnKey); }

void SettingsPanel::ApplySound() { engine::Audio::Get().SetEnabled(SoundOn()); }

void SettingsPanel::ToggleSound() {
  Flip(kSoundOnKey);
  // Has to follow the flip, because it reads the new value from the store.
  ApplySound();
  Refresh();
}

void SettingsPanel::ToggleHaptics() {
  Flip(kHapticsOnKey);
  Refresh();
}

void SettingsPanel::Close() { GetGameObject().SetActive(false); }

void SettingsPanel::Refresh() {
  Show(soundText.Get(), soundSwitch.Get(), SoundOn());
  Show(hapticsText.Get(), hapticsSwitch.Get(), HapticsOn());
}

void SettingsPanel::Enabled() { Refresh(); }

}  // namespace game
