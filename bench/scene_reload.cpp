// A scene reload on an in-memory store, from the middle of a race as a replay does it: the frames
// from the request until the new scene stands complete (the old scene's objects go, the new ones
// are created and have their first frame, the level spawns and builds its road, and the road's
// segments have had their own first frame).
#include <benchmark/benchmark.h>

#include "bench/RaceBench.h"

namespace {

bool RoadBuilt() {
  game::GameManager* gm = game::GameManager::Instance();
  engine::GameObject* level = gm && gm->levelManager ? gm->levelManager->currentLevel.Get() : nullptr;
  auto* l = level ? level->GetComponent<game::Level>() : nullptr;
  return l && !l->createdRoads.empty();
}

void SceneReload(benchmark::State& state) {
  bench::RaceBench race(5);
  for (auto _ : state) {
    engine::SceneManager::Get().LoadScene(content::kGameScene);
    const auto t0 = bench::Clock::now();
    int frames = 0;
    while (!RoadBuilt()) {
      race.RunOneFrame();
      ++frames;
    }
    race.RunOneFrame();  // the segments' first frame
    state.SetIterationTime(std::chrono::duration<double>(bench::Clock::now() - t0).count());
    state.counters["frames"] = frames + 1;
  }
  state.counters["objects"] = static_cast<double>(race.engine.ActiveScene()->ObjectCount());
}

}  // namespace

BENCHMARK(SceneReload)->UseManualTime()->Unit(benchmark::kMillisecond);
