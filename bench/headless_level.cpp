// One headless level, wall time: the program's headless loop from the loading screen through
// the home screen, the countdown, the race with the bot, and the end screen to its reload, on
// an in-memory store. "x_real_time" is game time over wall time.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/HeadlessRun.h"
#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Storage.h"

namespace {

void HeadlessLevel(benchmark::State& state) {
  double gameSeconds = 0.0;
  for (auto _ : state) {
    engine::Engine engine(1);
    engine.SetService<engine::Storage>(std::make_shared<engine::Storage>());
    engine::Input::Get().SetScreenSize(540, 960);
    content::RegisterScenes(engine::SceneManager::Get());
    engine::SceneManager::Get().LoadSceneNow(content::kLoadingScene);
    app::Options options;
    options.headless = true;
    options.levels = 1;
    std::ostringstream out;
    if (app::HeadlessRun(engine, options, out).Run() != 0) state.SkipWithError("the level did not end");
    gameSeconds += engine.GetTime().FrameTime();
  }
  state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(HeadlessLevel)->UseRealTime()->Unit(benchmark::kMillisecond);
