#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A template is a named builder: instantiating it builds a fresh copy of its tree. The builder
// receives the new root object, already named, and adds components and children to it. No
// callback runs while it builds; the tree is created and enabled as a whole afterwards.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
