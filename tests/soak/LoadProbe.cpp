/*
 * Turns a hook in the scene-load phase into a handler call whenever the scene manager's load count
 * has changed. The constructor notes the current count and both clock starts, which later
 * snapshots are measured from.
 */
#include "tests/soak/LoadProbe.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "tests/soak/ProcessMemory.h"

namespace soak {
namespace {
// After the scene manager's hook (order 0) in the same phase.
constexpr int kAfterSceneManager = 1;
}  // namespace

LoadProbe::LoadProbe(engine::Engine& engine, Handler handler)
    : engine_(engine),
      handler_(std::move(handler)),
      loadsSeen_(engine::SceneManager::Get().LoadCount()),
      startGameTime_(engine.GetTime().FrameTime()),
      startWall_(std::chrono::steady_clock::now()) {
  // Registered in the body, once every member the callback uses is initialised.
  hook_ = engine_.AddHook(engine::FramePhase::SceneLoad, [this] { AfterSceneLoad(); }, kAfterSceneManager);
}

// The hook's lambda holds this, so it must not outlive the probe.
LoadProbe::~LoadProbe() { engine_.RemoveHook(hook_); }

void LoadProbe::AfterSceneLoad() {
  const uint64_t loads = engine::SceneManager::Get().LoadCount();
  const engine::Scene* scene = engine_.ActiveScene();
  // With no active scene the count stays unrecorded, so the load is still noticed at a later call.
  if (loads == loadsSeen_ || !scene) return;
  loadsSeen_ = loads;
  LoadSnapshot s;
  s.scene = scene->Name();
  // A new map entry starts at 0, which makes the first visit 1.
  s.visit = ++visits_[s.scene];
  s.counters = engine::Diagnostics::Take().Counters();
  s.peakMemoryKiB = ProcessMemory::PeakKiB();
  s.heapInUseKiB = ProcessMemory::HeapInUseKiB();
  s.gameTime = GameSeconds();
  s.wallTime = WallSeconds();
  handler_(s);
}

double LoadProbe::GameSeconds() const { return engine_.GetTime().FrameTime() - startGameTime_; }

double LoadProbe::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall_).count();
}

}  // namespace soak
