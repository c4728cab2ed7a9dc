#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

namespace engine {

// The points of the frame at which services plug in. The frame runs, in order:
//  1 InputLatch           latch input for the frame
//  2 SceneLoad            apply a pending scene load
//  3                      FirstFrame of every component due its first frame
//  4                      fixed steps, each: EachStep, then the PhysicsStep hooks (push
//                         transforms, step, write poses back, deliver contacts)
//  5 BeforeEachFrame      (UI clicks), then EachFrame
//  6                      timed sequences whose wait is over
//  7 Animation            animation evaluation
//  8                      AfterFrame
//  9 AfterFrameServices   camera, particles, rope, canvas layout
// 10                      due delayed destroys, then destructions
// 11 Render               when there is a window
enum class FramePhase { InputLatch, SceneLoad, PhysicsStep, BeforeEachFrame, Animation, AfterFrameServices, Render, Count };

// The engine: clocks, random streams, the active scene, the services and the frame loop. One
// exists at a time (the program's, or a test's), reachable through Engine::Get().
class Engine {
 public:
  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  Time& GetTime() { return time_; }
  // Game draws: everything a race depends on.
  Random& GameRandom() { return gameRandom_; }
  // Visual draws (particles, camera noise), so looks never change a race.
  Random& VisualRandom() { return visualRandom_; }

  Scene* ActiveScene() const { return scene_.get(); }
  // Replaces the active scene: the old one's objects get their disabled and destroyed
  // callbacks and are freed before the new one is returned (empty, for the caller to build).
  Scene& ReplaceScene(std::string name, int buildIndex);
  // Makes an already built scene the active one, the old one unloaded first.
  void ActivateScene(std::unique_ptr<Scene> scene);

  // Services: one object per type, owned by the engine, made on first use.
  template <class T> T& Service() {
    const std::type_index key(typeid(T));
    for (auto& s : services_)
      if (s.key == key) return *static_cast<T*>(s.ptr.get());
    auto holder = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    services_.push_back({key, holder});
    return *static_cast<T*>(holder.get());
  }
  template <class T> void SetService(std::shared_ptr<T> service) {
    const std::type_index key(typeid(T));
    for (auto& s : services_)
      if (s.key == key) { s.ptr = std::move(service); return; }
    services_.push_back({key, std::move(service)});
  }
  template <class T> T* FindService() {
    const std::type_index key(typeid(T));
    for (auto& s : services_)
      if (s.key == key) return static_cast<T*>(s.ptr.get());
    return nullptr;
  }

  using Hook = std::function<void()>;
  // Adds a hook at a phase; hooks of a phase run in order of `order`, then of registration.
  int AddHook(FramePhase phase, Hook hook, int order = 0);
  void RemoveHook(int id);

  // Runs one frame of the given unscaled length.
  void RunFrame(double delta);
  // At most this many fixed steps per frame; a longer stall drops the backlog.
  void SetMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps; }
  bool InFrame() const { return inFrame_; }

 private:
  struct ServiceEntry {
    std::type_index key;
    std::shared_ptr<void> ptr;
  };
  struct HookEntry {
    int id;
    FramePhase phase;
    int order;
    Hook hook;
  };
  void RunHooks(FramePhase phase);

  Time time_;
  Random gameRandom_;
  Random visualRandom_;
  std::unique_ptr<Scene> scene_;
  std::vector<ServiceEntry> services_;
  std::vector<HookEntry> hooks_;
  int nextHookId_ = 1;
  int maxStepsPerFrame_ = 8;
  bool inFrame_ = false;
};

}  // namespace engine
