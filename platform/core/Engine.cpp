/*
 * Owns the clock, random streams, scene, services and hooks, and drives them through the fixed
 * phase order of RunFrame. The constructor registers the one instance that Get returns and the
 * destructor clears it last, so Get still works while the scene and services go. A scene change
 * unloads and frees the old scene before the new one takes its place.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Engine* gEngine = nullptr;
}

// The XOR gives the visual stream a seed that differs from the game stream's.
Engine::Engine(uint64_t seed) : gameRandom_(seed), visualRandom_(seed ^ 0x9e3779b97f4a7c15ull) {
  if (gEngine) throw std::logic_error("only one Engine may exist at a time");
  gEngine = this;
}

Engine::~Engine() {
  scene_.reset();
  // Services go in reverse order of their making: later ones may use earlier ones.
  while (!services_.empty()) services_.pop_back();
  gEngine = nullptr;
}

Engine& Engine::Get() {
  if (!gEngine) throw std::logic_error("no Engine exists");
  return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

Scene& Engine::ReplaceScene(std::string name, int buildIndex) {
  if (scene_) {
    scene_->Unload();
    scene_.reset();
  }
  scene_ = std::make_unique<Scene>(*this, std::move(name), buildIndex);
  return *scene_;
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene) {
  if (scene_) {
    scene_->Unload();
    scene_.reset();
  }
  scene_ = std::move(scene);
}

int Engine::AddHook(FramePhase phase, Hook hook, int order) {
  const int id = nextHookId_++;
  hooks_.push_back({id, phase, order, std::move(hook)});
  // Stable, so hooks with equal phase and order keep their registration order.
  std::stable_sort(hooks_.begin(), hooks_.end(), [](const HookEntry& a, const HookEntry& b) {
    if (a.phase != b.phase) return a.phase < b.phase;
    return a.order < b.order;
  });
  return id;
}

void Engine::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const HookEntry& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
  // Hooks are called from copies, so they may add or remove hooks: an added one waits for the
  // phase's next run, a removed one may still run this time.
  std::vector<Hook> snapshot;
  for (const auto& h : hooks_)
    if (h.phase == phase) snapshot.push_back(h.hook);
  for (auto& h : snapshot) h();
}

void Engine::RunFrame(double delta) {
  inFrame_ = true;
  time_.BeginFrame(delta);
  RunHooks(FramePhase::InputLatch);
  RunHooks(FramePhase::SceneLoad);
  if (scene_) scene_->RunFirstFrames();
  int steps = 0;
  while (time_.NextStepDue()) {
    // With a limit of 8, a ninth step still due is not run; the backlog is dropped and the frame
    // goes on.
    if (steps == maxStepsPerFrame_) {
      time_.SkipBacklog();
      break;
    }
    time_.BeginStep();
    if (scene_) scene_->RunEachStep();
    RunHooks(FramePhase::PhysicsStep);
    time_.EndStep();
    ++steps;
  }
  RunHooks(FramePhase::BeforeEachFrame);
  if (scene_) scene_->RunEachFrame();
  if (scene_) scene_->RunDueSequences();
  RunHooks(FramePhase::Animation);
  if (scene_) scene_->RunAfterFrame();
  RunHooks(FramePhase::AfterFrameServices);
  if (scene_) scene_->ProcessDestroys();
  RunHooks(FramePhase::Render);
  inFrame_ = false;
}

}  // namespace engine
