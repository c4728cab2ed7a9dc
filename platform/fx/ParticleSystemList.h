#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneExtension.h"

namespace engine {

class ParticleSystem;
class Scene;

// The particle effects of one scene in creation order: what the after-frame update walks
// instead of searching the scene every frame.
class ParticleSystemList : public SceneExtension {
 public:
  explicit ParticleSystemList(Scene& /*scene*/) {}

  void Add(ParticleSystem* system);
  void Remove(const ParticleSystem* system);
  // Updates each effect that is enabled and active when its turn comes; effects made during
  // the walk wait for the next frame.
  void SimulateAll(float delta);
  size_t Count() const { return systems_.size(); }

 private:
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
