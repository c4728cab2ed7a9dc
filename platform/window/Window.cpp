/*
 * Opens an SDL window with an OpenGL context and reports its size, scale, driver and GL strings.
 * Open works in a fixed order: display check, driver hints, video start, context attributes,
 * window, context, and lastly the swap interval, which needs a current context. Everything made on
 * the way belongs to Impl, so a step that fails just returns its message and Impl's destructor
 * undoes the earlier steps.
 */
#include "platform/window/Window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Tells only whether a display is named in the environment, not whether it can be reached; Open
// checks the driver afterwards for that. A variable set to an empty string counts as unset.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// A null driver name, which SDL gives while video is not started, counts as not offscreen.
bool IsOffscreenDriver(const char* driver) {
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

std::string SdlReason() {
  const char* e = SDL_GetError();
  return e && *e ? e : "no reason given";
}

constexpr const char* kNoDisplay =
    "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); run with --headless to play "
    "without a window";

}  // namespace

const char* GlProfileName(GlProfile profile) { return profile == GlProfile::ES ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;

  // Runs in reverse order of creation: the context goes before its window, and both before the
  // video system. Each step is guarded because Open may stop with only some of them made.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(std::unique_ptr<Impl> impl, WindowOptions options) : impl_(std::move(impl)), options_(std::move(options)) {}

// Defaulted here rather than in the header because the unique_ptr needs the complete Impl to
// delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  // Callers may pass a null error pointer; the message is then dropped and only the null window
  // shows the failure.
  auto fail = [&](std::string line) -> std::unique_ptr<Window> {
    if (error) *error = std::move(line);
    return nullptr;
  };
  // SDL_MAIN_HANDLED leaves the program its own main, so SDL has to be told that before it is
  // initialised.
  SDL_SetMainReady();
  const bool display = HasDisplay();
  if (!display && !options.allowOffscreen) return fail(kNoDisplay);
  // SDL would try Wayland first and complain on standard error before falling back: with no
  // display at all, ask for the offscreen driver outright (an explicit SDL_VIDEODRIVER wins).
  if (!display)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // On X11 an ES context comes through EGL, as on a phone; a desktop one through GLX.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, options.profile == GlProfile::ES ? "1" : "0");
  // "0" leaves high-density drawables enabled; the window flag below asks for one as well.
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");

  auto impl = std::make_unique<Impl>();
  // The driver hint is read as the video system starts, so it has to be set by this point.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("could not start the video system: " + SdlReason());
  impl->videoStarted = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  // A display variable can be set while the display itself is unreachable. SDL may then start on a
  // driver that shows nothing, which an interactive run must treat as a failure.
  if (IsOffscreenDriver(driver) && !options.allowOffscreen)
    return fail(std::string("could not reach the display (SDL fell back to its '") + driver +
                "' driver); run with --headless to play without a window");

  // These attributes are global to SDL and apply to windows and contexts created later. The reset
  // clears values left by an earlier Open, and the new ones must be set before the window is made.
  SDL_GL_ResetAttributes();
  if (options.profile == GlProfile::ES) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // Zero or negative sizes fall back per axis: a width of 0 with a height of 800 opens 540x800.
  const int width = options.width > 0 ? options.width : 540;
  const int height = options.height > 0 ? options.height : 960;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
  if (!impl->window) return fail("could not create the window: " + SdlReason());
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context)
    return fail(std::string("could not create the ") + GlProfileName(options.profile) + " context: " + SdlReason());
  if (SDL_GL_MakeCurrent(impl->window, impl->context) != 0)
    return fail("could not make the GL context current: " + SdlReason());

  // The constructor is private, so make_unique cannot reach it.
  auto window = std::unique_ptr<Window>(new Window(std::move(impl), options));
  // Stores the sizes really asked of SDL, so Options() gives 540 where the caller passed 0.
  window->options_.width = width;
  window->options_.height = height;
  // The interval is set even when vsync is off, so the driver's default does not stay in force.
  // Only a refused request to turn it on is logged.
  if (!window->SetVsync(options.vsync) && options.vsync) LogInfo("vsync is not available; frames are paced by the clock");
  LogDebug("window {}x{} ({} driver), {}", width, height, window->VideoDriver(), window->GlDescription());
  return window;
}

Vec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return Vec2(static_cast<float>(w), static_cast<float>(h));
}

Vec2 Window::PixelsPerPoint() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  const Vec2 drawable = DrawableSize();
  // A 540-point window with a 1080-pixel drawable gives 2.0. An axis of size zero gives 1.0
  // instead of dividing by zero.
  return Vec2(w > 0 ? drawable.x / static_cast<float>(w) : 1.0f, h > 0 ? drawable.y / static_cast<float>(h) : 1.0f);
}

std::string Window::VideoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

bool Window::IsOffscreen() const { return IsOffscreenDriver(SDL_GetCurrentVideoDriver()); }

std::string Window::GlDescription() const {
  // Looked up through SDL, so this module needs no GL loader of its own.
  using GetString = const unsigned char* (*)(unsigned int);
  // The lookup and the calls below rely on this window's context being current.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return "unknown GL";
  constexpr unsigned int kVersion = 0x1F02, kRenderer = 0x1F01;
  // glGetString can return null, for instance without a current context; a "?" then stands in for
  // that part.
  const unsigned char* version = getString(kVersion);
  const unsigned char* renderer = getString(kRenderer);
  return std::string(version ? reinterpret_cast<const char*>(version) : "?") + " on " +
         (renderer ? reinterpret_cast<const char*>(renderer) : "?");
}

bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

void* Window::NativeHandle() const { return impl_->window; }

}  // namespace engine
