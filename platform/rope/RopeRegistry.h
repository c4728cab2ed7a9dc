#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneExtension.h"

namespace engine {

class Rope;
class Scene;

// The ropes of one scene in the order they were created, so the rope phase never searches the
// scene.
class RopeRegistry : public SceneExtension {
 public:
  explicit RopeRegistry(Scene& /*scene*/) {}

  void Add(Rope* rope);
  void Remove(const Rope* rope);
  // Moves every rope that is active and enabled by `delta` seconds.
  void Simulate(float delta);

 private:
  std::vector<Ref<Rope>> ropes_;
};

}  // namespace engine
