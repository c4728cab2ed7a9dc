#pragma once
#include <string>

#include "platform/window/GlProfile.h"

namespace engine {

// How to open the game's window.
struct WindowOptions {
  int width = 540;  // window size in screen points; drawing uses the drawable pixels
  int height = 960;
  std::string title = "Limb Rush";
  GlProfile profile = GlProfile::Core;
  bool vsync = true;
  bool resizable = true;
  bool hidden = false;  // tests: a context without a window on the screen
  // Without a display SDL quietly falls back to its offscreen driver. A run that only renders
  // frames (a screenshot, a frame count) may use it; an interactive one may not, and fails.
  bool allowOffscreen = false;
};

}  // namespace engine
