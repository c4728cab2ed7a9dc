#include "platform/render/BrowserFrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/WindowApp.h"
#include "platform/window/EventPump.h"
#include "platform/window/Window.h"

namespace engine {
namespace {

struct BrowserLoop {
  WindowApp* app = nullptr;
  double last = 0.0;  // seconds, the page's clock
  std::string lastScene;
};

BrowserLoop loop;

double PageSeconds() { return emscripten_get_now() / 1000.0; }

// The page reports when each scene is first drawn, with the time since navigation: the loading
// figure a player feels is the one to the home screen.
void ReportFirstDraw() {
  Scene* scene = Engine::Get().ActiveScene();
  if (!scene || scene->Name() == loop.lastScene) return;
  loop.lastScene = scene->Name();
  EM_ASM({ console.log("limbrush: scene " + UTF8ToString($0) + " first drawn at " + performance.now().toFixed(0) + " ms"); },
         loop.lastScene.c_str());
}

void OneFrame() {
  WindowApp& app = *loop.app;
  const double now = PageSeconds();
  // A real frame's length, but never a huge step after the tab was away.
  const double delta = app.FixedFrameTime() ? WindowApp::kFixedFrameTime : std::clamp(now - loop.last, 0.0, 0.1);
  loop.last = now;
  app.Events().Poll();
  Engine::Get().RunFrame(delta);
  app.GetWindow().SwapBuffers();
  ReportFirstDraw();
}

}  // namespace

void RunOnAnimationFrames(WindowApp& app) {
  loop.app = &app;
  loop.last = PageSeconds() - WindowApp::kFixedFrameTime;
  LogInfo("running on the browser's animation frames");
  // 0 frames per second: requestAnimationFrame paces the loop; true: this call does not return.
  emscripten_set_main_loop(OneFrame, 0, true);
}

}  // namespace engine
#endif
