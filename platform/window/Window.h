#pragma once
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/window/WindowOptions.h"

namespace engine {

// The game's window with its OpenGL context, current on the calling thread. SDL stays behind
// this class: nothing outside platform/window includes it.
//
// Open() fails, with one line saying what failed and SDL's reason, when the video system, the
// window or the context cannot be made, and when there is no display but the run needs one.
class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window, or nullptr with the reason in *error.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);

  const WindowOptions& Options() const { return options_; }
  GlProfile Profile() const { return options_.profile; }
  // Size of the GL drawable in pixels (larger than the window on a high-density screen).
  Vec2 DrawableSize() const;
  // Window points to drawable pixels, per axis.
  Vec2 PixelsPerPoint() const;
  // The SDL video driver in use ("x11", "wayland", "offscreen").
  std::string VideoDriver() const;
  bool IsOffscreen() const;
  // The GL_VERSION and GL_RENDERER strings, for the log.
  std::string GlDescription() const;

  // Vsync on or off; false when the driver refuses (the caller then paces frames itself).
  bool SetVsync(bool on);
  void SwapBuffers();

  // The native SDL_Window*, for the event pump (platform/window only).
  void* NativeHandle() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl, WindowOptions options);
  std::unique_ptr<Impl> impl_;
  WindowOptions options_;
};

}  // namespace engine
