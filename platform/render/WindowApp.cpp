/*
 * Owns the window, renderer, event pump and rumble, and drives the engine frame by frame. Open
 * builds them and hooks Render into the engine's render phase, so drawing happens inside RunFrame,
 * between polling events and swapping buffers. Run then paces and times each frame, and after the
 * loop writes the screenshot and prints the statistics.
 */
#include "platform/render/WindowApp.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/render/BrowserFrameLoop.h"
#include "platform/render/FrameRenderer.h"
#include "platform/window/ControllerRumble.h"
#include "platform/window/EventPump.h"
#include "platform/window/Window.h"

namespace engine {
namespace {

// Counts from the first call on a clock that never runs backwards; only differences between
// readings matter.
double Seconds() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

WindowApp::WindowApp(WindowAppOptions options) : options_(std::move(options)) {}

// The hook captures this object, so it must be removed before the members go. The engine may
// already be gone, hence the check. The pump was built on the window and the rumble, and the
// renderer draws in the window's GL context, so the window is released last.
WindowApp::~WindowApp() {
  if (Engine::Exists()) {
    if (renderHook_) Engine::Get().RemoveHook(renderHook_);
    // The rumble goes with the window: haptics fall back to the log.
    if (rumble_) Haptics::Get().SetSink(nullptr);
  }
  events_.reset();
  renderer_.reset();
  rumble_.reset();
  window_.reset();
}

bool WindowApp::FixedFrameTime() const {
  return options_.fixedFrameTime || options_.frames > 0 || !options_.screenshot.empty();
}

// An explicit frame count wins: 30 frames with a screenshot stops at 30, a screenshot alone at
// 120, and neither gives 0.
int64_t WindowApp::FrameLimit() const {
  if (options_.frames > 0) return options_.frames;
  return options_.screenshot.empty() ? 0 : kDefaultScreenshotFrames;
}

bool WindowApp::Open() {
  WindowOptions w = options_.window;
  w.allowOffscreen = w.allowOffscreen || FrameLimit() > 0;
  if (options_.uncapped) w.vsync = false;
#ifdef __EMSCRIPTEN__
  w.profile = GlProfile::ES;  // a browser speaks WebGL 2, which is OpenGL ES 3.0
#endif
  window_ = Window::Open(w, &error_);
  if (!window_) return false;
  renderer_ = std::make_unique<FrameRenderer>();
  std::string reason;
  if (!renderer_->Init(window_->Profile(), &reason)) {
    error_ = "could not start the renderer: " + reason;
    // Leaves window_ null, so a Run after this failure returns 1 at once.
    renderer_.reset();
    window_.reset();
    return false;
  }
  rumble_ = std::make_shared<ControllerRumble>();
  Haptics::Get().SetSink(rumble_);
  events_ = std::make_unique<EventPump>(*window_, rumble_.get());
  // Added last, so a failed Open leaves no hook pointing at this object.
  renderHook_ = Engine::Get().AddHook(FramePhase::Render, [this] { Render(); });
  return true;
}

void WindowApp::Render() {
  Scene* scene = Engine::Get().ActiveScene();
  renderer_->Draw(scene, window_->DrawableSize());
}

void WindowApp::RequestQuit() { quit_ = true; }

// Sleeps only for what is left of the frame: at 60 fps, 5 ms of work leaves about 11.7 ms, and a
// frame over its budget does not sleep.
void WindowApp::Pace(double frameStart, double targetSeconds) const {
  // Vsync alone is not enough: a virtual display or a compositor may not block on swaps.
  const double wait = frameStart + targetSeconds - Seconds();
  if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

int WindowApp::Run() {
  if (!window_) return 1;
#ifdef __EMSCRIPTEN__
  RunOnAnimationFrames(*this);
  return 0;
#endif
  Engine& engine = Engine::Get();
  const bool fixed = FixedFrameTime();
  const int64_t limit = FrameLimit();
  // The first frame has no predecessor to measure, so it gets the fixed length.
  double delta = kFixedFrameTime;
  double last = Seconds();
  while (!quit_ && !events_->QuitRequested()) {
    const double start = Seconds();
    events_->Poll();
    // A quit found by this poll ends the loop before another frame runs.
    if (events_->QuitRequested()) break;
    engine.RunFrame(delta);
    // Asked once, right after the frame ran, so afterFrame cannot change how this frame is
    // counted.
    const bool raceFrame = isRaceFrame && isRaceFrame();
    window_->SwapBuffers();
    if (!firstFrameSeconds_ && options_.processStart)
      firstFrameSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - *options_.processStart).count();
    ++framesRun_;
    if (afterFrame) afterFrame();
    // The last frame is recorded here because the break skips the pacing and the recording below;
    // its time holds no sleep.
    if (limit > 0 && framesRun_ >= static_cast<uint64_t>(limit)) {
      stats_.Add(Seconds() - start);
      if (raceFrame) raceStats_.Add(Seconds() - start);
      break;
    }
    if (!options_.uncapped) {
      const int fps = engine.GetTime().TargetFrameRate();
      // A target of zero or less falls back to 60 fps.
      Pace(start, 1.0 / (fps > 0 ? fps : 60));
    }
    // Taken after the sleep, so the statistics hold the full frame period, not just the work.
    const double now = Seconds();
    stats_.Add(now - start);
    if (raceFrame) raceStats_.Add(now - start);
    // A real frame's length, but never a huge step after a stall (a dragged window).
    delta = fixed ? kFixedFrameTime : std::min(now - last, 0.1);
    // Moves on by the real time even when delta was capped: after a 3 s stall the game advances
    // 0.1 s and the rest is dropped.
    last = now;
  }

  int status = 0;
  if (!options_.screenshot.empty()) {
    // The state the last frame showed, drawn again into a framebuffer we can read.
    PixelImage image = renderer_->DrawAndCapture(engine.ActiveScene(), window_->DrawableSize());
    std::string reason;
    if (!image.WritePng(options_.screenshot, &reason)) {
      std::fprintf(stderr, "limbrush: could not write the screenshot: %s\n", reason.c_str());
      status = 1;
    } else {
      LogInfo("screenshot written to {} ({}x{})", options_.screenshot, image.width, image.height);
    }
  }
  if (options_.stats) {
    std::printf("stats: %s\n", stats_.Summary().c_str());
    std::printf("stats: race frames %zu median %.1f ms\n", raceStats_.Count(), raceStats_.Median() * 1000.0);
    if (firstFrameSeconds_) std::printf("stats: first frame %.1f ms\n", *firstFrameSeconds_ * 1000.0);
  }
  std::fflush(stdout);
  return status;
}

}  // namespace engine
