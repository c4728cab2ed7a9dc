#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/window/FrameStats.h"
#include "platform/window/WindowOptions.h"

namespace engine {

class ControllerRumble;
class EventPump;
class FrameRenderer;
class Window;

// How the program runs its window.
struct WindowAppOptions {
  WindowOptions window;    // size, title, GL profile, vsync, hidden
  int64_t frames = 0;      // > 0: run exactly this many frames, then stop
  std::string screenshot;  // write the last frame here as PNG
  bool uncapped = false;   // vsync and the frame cap off: as fast as it goes
  bool stats = false;      // print frames per second and frame-time median / 99th percentile at exit
  // Every frame lasts exactly 1/60 s of game time. Always so with `frames` or `screenshot`, so
  // a screenshot is the same picture on every run.
  bool fixedFrameTime = false;
  // When the process started, for `--stats`' "first frame": the time to the first swap.
  std::optional<std::chrono::steady_clock::time_point> processStart;
};

// The windowed game loop: the window and its GL context, the event pump feeding Input, the
// controller rumble as haptic sink, and the renderer drawing the active scene at the frame's
// render step (FramePhase::Render).
//
//   engine::Engine engine(seed);
//   engine::WindowApp app(options);
//   if (!app.Open()) { fprintf(stderr, "limbrush: %s\n", app.Error().c_str()); return 1; }
//   ... register and load the scenes ...
//   return app.Run();
//
// Open() needs the Engine. Run() returns 0 when the window is closed or the frames are done,
// 1 when the screenshot cannot be written (after printing why).
class WindowApp {
 public:
  // A screenshot without a frame count is taken after this many frames (two seconds).
  static constexpr int kDefaultScreenshotFrames = 120;
  static constexpr double kFixedFrameTime = 1.0 / 60.0;

  explicit WindowApp(WindowAppOptions options);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // Opens the window (offscreen allowed only for a frame count or a screenshot) and sets the
  // screen size. False with one line in Error(): what failed and why.
  bool Open();
  const std::string& Error() const { return error_; }

  int Run();
  // Ends Run() after the current frame.
  void RequestQuit();
  // Called after every frame has run and been shown (a watcher may RequestQuit() from it).
  std::function<void()> afterFrame;
  // True for a frame that `--stats` counts as a race frame too (the game decides: frames in play).
  std::function<bool()> isRaceFrame;

  const WindowAppOptions& Options() const { return options_; }
  bool FixedFrameTime() const;
  int64_t FrameLimit() const;  // 0: until the window closes
  Window& GetWindow() { return *window_; }
  FrameRenderer& Renderer() { return *renderer_; }
  EventPump& Events() { return *events_; }
  const FrameStats& Stats() const { return stats_; }
  uint64_t FramesRun() const { return framesRun_; }

 private:
  void Render();
  void Pace(double frameStart, double targetSeconds) const;

  WindowAppOptions options_;
  std::string error_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<EventPump> events_;
  std::shared_ptr<ControllerRumble> rumble_;
  FrameStats stats_;
  FrameStats raceStats_;
  std::optional<double> firstFrameSeconds_;  // process start to the first swap
  uint64_t framesRun_ = 0;
  int renderHook_ = 0;
  bool quit_ = false;
};

}  // namespace engine
