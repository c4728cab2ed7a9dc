/*
 * Builds a scene object and attaches a MeshRenderer for the requested shape; the returned pointer
 * is the object the scene created.
 */
#include "platform/fx/PrimitiveObject.h"

#include "platform/core/Scene.h"
#include "platform/fx/MeshRenderer.h"

namespace engine {

GameObject* CreatePrimitive(Scene& scene, PrimitiveType type, std::string name, GameObject* parent) {
  GameObject* object = scene.CreateObject(name.empty() ? PrimitiveName(type) : std::move(name), parent);
  object->AddComponent<MeshRenderer>(type);
  return object;
}

}  // namespace engine
