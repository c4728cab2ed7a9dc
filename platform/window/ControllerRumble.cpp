/*
 * Turns a haptic preset into a timed rumble of two motors on one SDL game controller, which stays
 * open until it is unplugged or this object is destroyed. Startup, a plug-in and an unplug share
 * one opening step that does nothing while a controller is held, so later arrivals never replace
 * it. With none held, a preset goes to the browser's vibration where that exists, otherwise to the
 * debug log.
 */
#include "platform/window/ControllerRumble.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Log.h"
#include "platform/haptics/HapticPreset.h"

namespace engine {

struct ControllerRumble::Impl {
  SDL_GameController* controller = nullptr;
  bool started = false;
};

ControllerRumble::ControllerRumble() : impl_(std::make_unique<Impl>()) {
  impl_->started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!impl_->started) {
    LogDebug("no game controller support: {}", SDL_GetError());
    return;
  }
  // The joystick count includes devices SDL has no controller mapping for. DeviceAdded skips
  // those, and the loop ends at the first one that opens.
  for (int i = 0; i < SDL_NumJoysticks() && !impl_->controller; ++i) DeviceAdded(i);
}

ControllerRumble::~ControllerRumble() {
  if (impl_->controller) SDL_GameControllerClose(impl_->controller);
  // Closing comes before this, while the subsystem still runs. SDL counts starts and quits, so a
  // failed start must not be matched by a quit.
  if (impl_->started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumble::HasController() const { return impl_->controller != nullptr; }

void ControllerRumble::DeviceAdded(int deviceIndex) {
  if (!impl_->started || impl_->controller || !SDL_IsGameController(deviceIndex)) return;
  impl_->controller = SDL_GameControllerOpen(deviceIndex);
  if (impl_->controller) LogInfo("game controller: {}", SDL_GameControllerName(impl_->controller));
}

void ControllerRumble::DeviceRemoved(int instanceId) {
  if (!impl_->controller) return;
  SDL_Joystick* joystick = SDL_GameControllerGetJoystick(impl_->controller);
  // Removal events carry an instance id, not the device index used for opening, so another
  // joystick's removal is told apart here and ignored.
  if (SDL_JoystickInstanceID(joystick) != instanceId) return;
  SDL_GameControllerClose(impl_->controller);
  impl_->controller = nullptr;
  // Another one may still be plugged in.
  for (int i = 0; i < SDL_NumJoysticks() && !impl_->controller; ++i) DeviceAdded(i);
}

ControllerRumble::Pulse ControllerRumble::PulseFor(int preset) {
  switch (preset) {
    case HapticPreset::LightImpact: return {0.20f, 0.35f, 25};
    case HapticPreset::MediumImpact: return {0.45f, 0.55f, 40};
    case HapticPreset::HeavyImpact: return {0.90f, 0.80f, 60};
    case HapticPreset::Success: return {0.30f, 0.70f, 120};
    case HapticPreset::Failure: return {0.85f, 0.40f, 250};
    // An unlisted preset number still gives a short, mild pulse.
    default: return {0.30f, 0.30f, 30};
  }
}

void ControllerRumble::Play(int preset) {
  if (!impl_->controller) {
#ifdef __EMSCRIPTEN__
    // A phone's browser buzzes through navigator.vibrate where it has one (not every browser does).
    const int milliseconds = PulseFor(preset).milliseconds;
    if (EM_ASM_INT({ return navigator.vibrate ? (navigator.vibrate($0) ? 1 : 0) : 0; }, milliseconds)) return;
#endif
    LogDebug("haptic preset {}", preset);
    return;
  }
  const Pulse p = PulseFor(preset);
  // Scales a strength to SDL's 16-bit range: 0.20 becomes 13107 and 1.0 becomes 65535. The clamp
  // keeps the conversion to Uint16 in range.
  const auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
  if (SDL_GameControllerRumble(impl_->controller, motor(p.low), motor(p.high), static_cast<Uint32>(p.milliseconds)) != 0)
    LogDebug("haptic preset {}: the controller cannot rumble ({})", preset, SDL_GetError());
}

}  // namespace engine
