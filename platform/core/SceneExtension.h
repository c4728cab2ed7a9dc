#pragma once

namespace engine {

class GameObject;

// Per-scene state of a service (the physics world, the canvas registry). It lives and dies with
// its scene; the scene tells it about changes services must follow.
class SceneExtension {
 public:
  virtual ~SceneExtension() = default;
  virtual void LayerChanged(GameObject& /*object*/) {}
  virtual void ParentChanged(GameObject& /*object*/) {}
  // The scene is about to free everything it holds.
  virtual void SceneUnloading() {}
};

}  // namespace engine
