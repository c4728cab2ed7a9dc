// A scene reload on an in-memory store, from the middle of a race as a replay does it: the frames
// from the request until the new scene stands complete (the old scene's objects go, the new ones
// are created and have their first frame, the level spawns and builds its road, and the road's
// segments have had their own first frame).
//   SceneReload        the timed reloads (scripts/bench)
//   SceneReloadProbe   20 reloads for scripts/callgrind-reload
#include <benchmark/benchmark.h>

#include "bench/RaceBench.h"

namespace {

bool RoadBuilt() {
  game::GameManager* gm = game::GameManager::Instance();
  engine::GameObject* level = gm && gm->levelManager ? gm->levelManager->currentLevel.Get() : nullptr;
  auto* l = level ? level->GetComponent<game::Level>() : nullptr;
  return l && !l->createdRoads.empty();
}

// One reload, from the request until the new road's segments have had their first frame; returns
// the frames it took. The function callgrind counts. (The old scene's road stands until the load
// is done: the new scene's is the one waited for.)
__attribute__((noinline)) int ReloadOnce(bench::RaceBench& race) {
  engine::SceneManager& scenes = engine::SceneManager::Get();
  const uint64_t loads = scenes.LoadCount();
  scenes.LoadScene(content::kGameScene);
  int frames = 0;
  while (scenes.LoadCount() == loads || !RoadBuilt()) {
    race.RunOneFrame();
    ++frames;
  }
  race.RunOneFrame();  // the segments' first frame
  return frames + 1;
}

void SceneReload(benchmark::State& state) {
  bench::RaceBench race(5);
  for (auto _ : state) {
    const auto t0 = bench::Clock::now();
    state.counters["frames"] = ReloadOnce(race);
    state.SetIterationTime(std::chrono::duration<double>(bench::Clock::now() - t0).count());
  }
  state.counters["objects"] = static_cast<double>(race.engine.ActiveScene()->ObjectCount());
}

void SceneReloadProbe(benchmark::State& state) {
  bench::RaceBench race(5);
  for (auto _ : state) ReloadOnce(race);
  state.counters["reloads"] = static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(SceneReload)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SceneReloadProbe)->Iterations(20)->Unit(benchmark::kMillisecond);
