#pragma once
#include <optional>

#include "platform/input/Key.h"
#include "platform/math/Math.h"

namespace engine {

class ControllerRumble;
class Window;

// Turns the window's events into the engine's input, once per frame before the frame runs:
//  - the drawable size becomes the screen size;
//  - the left mouse button and each finger are pointers, positions in drawable pixels with y
//    up; the copies SDL makes of touches as mouse events and of mouse events as touches are
//    dropped, so a tap arrives once;
//  - Left, Right, A, D, Enter, Space and Escape go to the keyboard state (the steering
//    pointer follows Left/Right/A/D there; it never clicks the canvas);
//  - closing the window asks the loop to quit;
//  - controllers coming and going reach the rumble.
class EventPump {
 public:
  explicit EventPump(Window& window, ControllerRumble* rumble = nullptr);

  void Poll();
  bool QuitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  // A window position in points (y down) as a screen position in drawable pixels (y up).
  Vec2 WindowToScreen(float x, float y) const;
  static std::optional<Key> KeyForKeycode(int sdlKeycode);

 private:
  void Handle(const void* sdlEvent);

  Window& window_;
  ControllerRumble* rumble_;
  bool quit_ = false;
};

}  // namespace engine
