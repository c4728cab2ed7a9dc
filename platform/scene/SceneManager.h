#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

// A scene definition: a name, a build index and the builder that fills a fresh scene.
struct SceneDefinition {
  std::string name;
  int buildIndex;
  std::function<void(Scene&)> build;
};

// An asynchronous load: builds the next scene on the main thread over a few frames, reports
// progress up to 0.9 and holds activation until it is allowed.
class AsyncLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool AllowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

 private:
  friend class SceneManager;
  const SceneDefinition* definition_ = nullptr;
  std::unique_ptr<Scene> built_;
  std::unique_ptr<Scene::ConstructionScope> scope_;
  int framesElapsed_ = 0;
  float progress_ = 0.0f;
  bool allowActivation_ = true;
  bool done_ = false;
};

// The scene registry and loading. A synchronous load is applied at the start of the next frame
// (step 2); the old scene's objects go first, then the new scene's are created and enabled.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  static SceneManager& Get() { return Engine::Get().Service<SceneManager>(); }

  void Register(SceneDefinition definition);
  const SceneDefinition* FindByName(const std::string& name) const;
  const SceneDefinition* FindByIndex(int buildIndex) const;
  int SceneCount() const { return static_cast<int>(definitions_.size()); }

  // Requests a full load by name, applied at the start of the next frame. False if unknown.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  // Loads a scene at once, outside the frame loop (program start, tests).
  Scene& LoadSceneNow(const std::string& name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);

  bool LoadPending() const { return !pendingName_.empty(); }
  // Completed loads since start: tests and the soak follow reloads with it.
  uint64_t LoadCount() const { return loadCount_; }

 private:
  void ApplyPending();
  void BuildInto(Scene& scene, const SceneDefinition& def);

  std::vector<SceneDefinition> definitions_;
  std::string pendingName_;
  std::shared_ptr<AsyncLoad> async_;
  int hook_ = 0;
  uint64_t loadCount_ = 0;
};

}  // namespace engine
