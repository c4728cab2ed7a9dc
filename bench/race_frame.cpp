// A mid-race frame of the real game scene (see RaceBench.h): a repetition is 60 consecutive
// mid-race frames, one per iteration, so its time is their mean; run with repetitions and read
// the median. The physics floor beside it is the mean of the fixed steps inside those frames (a
// frame of 1/60 s runs 0.83 steps of 0.02 s on average).
//
//   RaceFrame/runners:5    the standard frame: five runners on the longest level
//   RaceFrame/runners:50   the same race with 45 more rivals
//   RaceFrame/runners:100  and 200: the cost per runner should stay flat as the field grows
//   RaceFrameProbe         300 frames for scripts/callgrind-frame (LIMBRUSH_PROBE_RUNNERS=N: N runners)
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/RaceBench.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr int kFramesPerRepetition = 60;

void Report(benchmark::State& state, const bench::RaceBench& race) {
  state.counters["frames"] = static_cast<double>(race.frames);
  state.counters["physics_step_ms"] =
      race.physicsSteps > 0 ? 1000.0 * race.physicsSeconds / static_cast<double>(race.physicsSteps) : 0.0;
  state.counters["steps_per_frame"] =
      race.frames > 0 ? static_cast<double>(race.physicsSteps) / static_cast<double>(race.frames) : 0.0;
  // What the physics carries at the end: the bodies (runners and moving obstacles) and the
  // colliders, the level's and the runners' body parts (a runner hit by an obstacle loses one,
  // so two fields of different sizes are not alike runner for runner).
  if (engine::Scene* scene = race.engine.ActiveScene()) {
    const engine::PhysicsWorld& world = engine::PhysicsWorld::Of(*scene);
    state.counters["bodies"] = static_cast<double>(world.BodyCount());
    state.counters["colliders"] = static_cast<double>(world.ColliderCount());
  }
}

void RaceFrame(benchmark::State& state) {
  bench::RaceBench race(static_cast<int>(state.range(0)));
  for (auto _ : state) state.SetIterationTime(race.TimedFrames(1));
  Report(state, race);
}

// The probe's field: five runners unless the environment asks for another count.
int ProbeRunners() {
  const char* value = std::getenv("LIMBRUSH_PROBE_RUNNERS");
  const int runners = value ? std::atoi(value) : 0;
  return runners > 0 ? runners : 5;
}

void RaceFrameProbe(benchmark::State& state) {
  bench::RaceBench race(ProbeRunners());
  for (auto _ : state) state.SetIterationTime(race.TimedFrames(1));
  Report(state, race);
}

}  // namespace

BENCHMARK(RaceFrame)
    ->ArgName("runners")
    ->Arg(5)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(kFramesPerRepetition)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RaceFrameProbe)->Iterations(5 * kFramesPerRepetition)->UseManualTime()->Unit(benchmark::kMillisecond);
