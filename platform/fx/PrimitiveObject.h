#pragma once
#include <string>

#include "platform/fx/PrimitiveType.h"

namespace engine {

class GameObject;
class Scene;

// A new scene object with a mesh renderer drawing a primitive in the default material, named
// after the primitive unless a name is given. Colliders are the physics module's business.
GameObject* CreatePrimitive(Scene& scene, PrimitiveType type, std::string name = "", GameObject* parent = nullptr);

}  // namespace engine
