/*
 * Drains SDL's event queue on each Poll and passes what matters to the shared Input, with pointer
 * positions converted to drawable pixels with y up. Mouse positions arrive in window points and
 * finger positions as fractions of the window, so each takes its own conversion. Close requests
 * only set a flag for the owner to read, and controller events go to the rumble if one was given.
 */
#include "platform/window/EventPump.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <limits>

#include "platform/input/Input.h"
#include "platform/window/ControllerRumble.h"
#include "platform/window/Window.h"

namespace engine {
namespace {

void UpdateScreenSize(const Window& window) {
  const Vec2 size = window.DrawableSize();
  Input::Get().SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

// A finger's id as a pointer id, never the mouse's.
int64_t PointerIdFor(SDL_FingerID finger) {
  // A finger id that happens to equal the mouse's is moved to the lowest 64-bit value; other ids
  // pass through unchanged.
  return finger == Input::kMouse ? std::numeric_limits<int64_t>::min() : static_cast<int64_t>(finger);
}

}  // namespace

EventPump::EventPump(Window& window, ControllerRumble* rumble) : window_(window), rumble_(rumble) {
  // Gives Input a screen size before the first Poll, for code that reads it during setup.
  UpdateScreenSize(window_);
}

std::optional<Key> EventPump::KeyForKeycode(int sdlKeycode) {
  switch (sdlKeycode) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_a: return Key::A;
    case SDLK_d: return Key::D;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    default: return std::nullopt;
  }
}

Vec2 EventPump::WindowToScreen(float x, float y) const {
  const Vec2 scale = window_.PixelsPerPoint();
  const Vec2 size = window_.DrawableSize();
  // Scales first, then flips y against the drawable height. With a 540x960 window and a 1080x1920
  // drawable, the point (100, 200) becomes (200, 1520).
  return Vec2(x * scale.x, size.y - y * scale.y);
}

void EventPump::Poll() {
  // Refreshed before the queue is drained, so Input has the current size when this frame's pointer
  // events reach it, even without a resize event.
  UpdateScreenSize(window_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(&e);
}

// Takes a void pointer so that the header needs no SDL types; it must point to an SDL_Event.
void EventPump::Handle(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  Input& input = Input::Get();
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.InjectFocusLost();  // losing the window pauses
#ifdef __EMSCRIPTEN__
      // A page that goes out of sight (another tab, the phone locked) pauses the same way.
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN) input.InjectFocusLost();
#endif
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        UpdateScreenSize(window_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events made from touches are skipped because the finger cases below report the same
      // touch. Buttons other than the left one are ignored.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.InjectPointerDown(WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      else
        input.InjectPointerUp(WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input.InjectPointerMove(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Finger positions are fractions of the window, top-left origin.
      const Vec2 size = window_.DrawableSize();
      // No points-to-pixels scale is needed for fractions: on a 1080x1920 drawable, (0.25, 0.25)
      // becomes (270, 1440).
      const Vec2 p(e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y);
      const int64_t id = PointerIdFor(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) input.InjectPointerDown(p, id);
      else if (e.type == SDL_FINGERMOTION) input.InjectPointerMove(p, id);
      else input.InjectPointerUp(p, id);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key sends repeated key-downs; only the first press and the release go on.
      if (e.key.repeat) break;
      // The keycode follows the keyboard layout, so A and D are the keys that type those letters,
      // wherever they sit. Unmapped keys are dropped.
      if (auto key = KeyForKeycode(e.key.keysym.sym)) input.InjectKey(*key, e.type == SDL_KEYDOWN);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (rumble_) rumble_->DeviceAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here the event's number is an instance id, while in the added event it is a device index;
      // the two must not be swapped.
      if (rumble_) rumble_->DeviceRemoved(e.cdevice.which);
      break;
    default:
      break;
  }
}

}  // namespace engine
