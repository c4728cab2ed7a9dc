/*
 * Keeps the scene definitions and swaps scenes at one point of the frame. LoadScene only records a
 * name and LoadSceneAsync an operation; the SceneLoad hook runs ApplyPending, which carries them
 * out. LoadSceneNow skips the queue and replaces the scene during the call.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"

namespace engine {

SceneManager::SceneManager() {
  hook_ = Engine::Get().AddHook(FramePhase::SceneLoad, [this] { ApplyPending(); });
}

SceneManager::~SceneManager() {
  if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

// A definition with a known name replaces the old one in place, so names stay unique. Build
// indices are not checked: FindByIndex returns the first match.
void SceneManager::Register(SceneDefinition definition) {
  for (auto& d : definitions_) {
    if (d.name == definition.name) {
      d = std::move(definition);
      return;
    }
  }
  definitions_.push_back(std::move(definition));
}

const SceneDefinition* SceneManager::FindByName(const std::string& name) const {
  for (const auto& d : definitions_)
    if (d.name == name) return &d;
  return nullptr;
}

const SceneDefinition* SceneManager::FindByIndex(int buildIndex) const {
  for (const auto& d : definitions_)
    if (d.buildIndex == buildIndex) return &d;
  return nullptr;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!FindByName(name)) {
    LogError("no scene is named '{}'", name);
    return false;
  }
  pendingName_ = name;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const SceneDefinition* d = FindByIndex(buildIndex);
  if (!d) {
    LogError("no scene has build index {}", buildIndex);
    return false;
  }
  pendingName_ = d->name;
  return true;
}

void SceneManager::BuildInto(Scene& scene, const SceneDefinition& def) {
  // Holds back the new objects' callbacks until the builder has returned.
  Scene::ConstructionScope scope(scene);
  def.build(scene);
}

Scene& SceneManager::LoadSceneNow(const std::string& name) {
  const SceneDefinition* def = FindByName(name);
  if (!def) throw std::runtime_error("no scene is named '" + name + "'");
  Scene& scene = Engine::Get().ReplaceScene(def->name, def->buildIndex);
  BuildInto(scene, *def);
  ++loadCount_;
  return scene;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncLoad>();
  op->definition_ = FindByIndex(buildIndex);
  if (!op->definition_) {
    LogError("no scene has build index {}", buildIndex);
    // Already done, so a caller polling IsDone() does not wait forever; a load under way is left
    // alone.
    op->done_ = true;
    return op;
  }
  op->allowActivation_ = true;
  async_ = op;
  return op;
}

void SceneManager::ApplyPending() {
  if (!pendingName_.empty()) {
    // Copied and cleared before loading, so a LoadScene call made by the builder stays queued for
    // the next frame.
    const std::string name = pendingName_;
    pendingName_.clear();
    async_.reset();
    LoadSceneNow(name);
    return;
  }
  if (!async_) return;
  AsyncLoad& op = *async_;
  ++op.framesElapsed_;
  // One stage per frame: the first only reports 0.45, the second builds and reports 0.9, the third
  // at the earliest activates.
  if (op.framesElapsed_ == 1) {
    op.progress_ = 0.45f;
    return;
  }
  if (!op.built_) {
    // Build the objects now; their callbacks wait for activation.
    op.built_ = std::make_unique<Scene>(Engine::Get(), op.definition_->name, op.definition_->buildIndex);
    op.scope_ = std::make_unique<Scene::ConstructionScope>(*op.built_);
    op.definition_->build(*op.built_);
    op.progress_ = 0.9f;
    return;
  }
  if (!op.allowActivation_) return;
  // Keeps the operation alive while `op` refers to it, even if the caller dropped its pointer.
  // With async_ cleared first, a callback can start another async load without losing it here.
  std::shared_ptr<AsyncLoad> keep = async_;
  async_.reset();
  std::unique_ptr<Scene> scene = std::move(op.built_);
  Scene& s = *scene;
  Engine::Get().ActivateScene(std::move(scene));
  op.scope_.reset();  // creation and enable callbacks of the new scene, now that it is active
  (void)s;
  op.progress_ = 1.0f;
  op.done_ = true;
  ++loadCount_;
}

}  // namespace engine
