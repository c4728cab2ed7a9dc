// The standard race (five runners, the careful bot; see RaceBench.h) on levels of 12, 23, 45
// and 89 slots: what a frame costs as the road grows past what the runners can reach. The levels
// are the longest shipped recipe's segments, taken in order and repeated as often as the length
// needs, before the run-out: every length starts on the same road, so the runners meet the same
// first segments and only the road ahead of them grows. The 23-slot level is that recipe itself.
//
//   RaceLength/slots:N       60 consecutive mid-race frames a repetition, as RaceFrame
//   RaceLengthProbe/slots:N  300 frames for scripts/callgrind-length
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/RaceBench.h"
#include "content/Course.h"
#include "content/LevelCatalog.h"

namespace {

constexpr int kFramesPerRepetition = 60;

// The longest normal recipe (the first of equals), by its number of slots.
const content::LevelRecipe& LongestRecipe() {
  const content::LevelRecipe* best = nullptr;
  for (const content::LevelRecipe& r : content::GameLevelCatalog().recipes)
    if (!r.bonus && (!best || r.segments.size() > best->segments.size())) best = &r;
  if (!best || best->segments.size() < 2) throw std::runtime_error("race_length: no normal level to repeat");
  return *best;
}

// A level of `slots` slots: the longest recipe's segments before its run-out, in order and round
// again, then the run-out.
engine::Template LevelOfLength(int slots) {
  const content::LevelRecipe& longest = LongestRecipe();
  const std::vector<std::string> road(longest.segments.begin(), longest.segments.end() - 1);
  std::vector<std::string> recipe;
  for (int i = 0; i + 1 < slots; ++i) recipe.push_back(road[static_cast<size_t>(i) % road.size()]);
  recipe.push_back(longest.segments.back());
  return content::LevelTemplate("Level Length " + std::to_string(slots), recipe);
}

void Report(benchmark::State& state, const bench::RaceBench& race) {
  state.counters["frames"] = static_cast<double>(race.frames);
  state.counters["physics_step_ms"] =
      race.physicsSteps > 0 ? 1000.0 * race.physicsSeconds / static_cast<double>(race.physicsSteps) : 0.0;
}

void RaceLength(benchmark::State& state) {
  const int slots = static_cast<int>(state.range(0));
  bench::RaceBench race(5, [slots] { return LevelOfLength(slots); });
  for (auto _ : state) state.SetIterationTime(race.TimedFrames(1));
  Report(state, race);
}

}  // namespace

BENCHMARK(RaceLength)
    ->ArgName("slots")
    ->Arg(12)
    ->Arg(23)
    ->Arg(45)
    ->Arg(89)
    ->Iterations(kFramesPerRepetition)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RaceLength)
    ->Name("RaceLengthProbe")
    ->ArgName("slots")
    ->Arg(12)
    ->Arg(23)
    ->Arg(45)
    ->Arg(89)
    ->Iterations(5 * kFramesPerRepetition)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
