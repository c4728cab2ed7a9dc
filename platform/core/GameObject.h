#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/RememberedCast.h"
#include "platform/core/Transform.h"

namespace engine {

class Component;
class Scene;

// A scene object: name, tag, collision layer, active flag, transform and components. Active in
// the scene means active itself and every ancestor active.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsMarkedForDestroy() const { return markedForDestroy_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return scene_; }

  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  GameObject* FindChild(const std::string& name) const;
  // Moves this object under a new parent (nullptr: a root). worldPositionStays keeps the world
  // pose, as when the game re-parents a live object.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  bool IsDescendantOf(const GameObject* ancestor) const;

  // Visits this object and everything under it in pre-order, the order the tree was created in.
  // A visit that returns false skips what lies under the object it was given. Each object's
  // children are read when the walk reaches it, so a visit must not re-parent or free objects
  // of the subtree; take Subtree() first when the visits run game code.
  template <class Visit> void VisitSubtree(Visit&& visit) { Walk(*this, visit); }
  template <class Visit> void VisitSubtree(Visit&& visit) const { Walk(*this, visit); }
  // This object and everything under it, in pre-order.
  std::vector<GameObject*> Subtree();

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T> T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = CastTo<T>(c.get()); t && !IsComponentGone(*c)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = CastTo<T>(c.get()); t && !IsComponentGone(*c)) out.push_back(t);
    return out;
  }
  // This object first, then its descendants in pre-order.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  static bool IsComponentGone(const Component& c);
  // The lookups by type ask the same few classes again and again: a component class's answer
  // is remembered (RememberedCast); an interface outside the component tree is asked as ever.
  template <class T, class C> static T* CastTo(C* c) {
    if constexpr (std::is_base_of_v<C, T>) return RememberedCast<T>(c);
    else return dynamic_cast<T*>(c);
  }
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  void RefreshActiveInHierarchy(std::vector<GameObject*>& changed);
  template <class Self, class Visit> static void Walk(Self& root, Visit& visit) {
    std::vector<Self*> stack{&root};
    while (!stack.empty()) {
      Self* o = stack.back();
      stack.pop_back();
      if constexpr (std::is_void_v<std::invoke_result_t<Visit&, Self&>>) {
        visit(*o);
      } else if (!visit(*o)) {
        continue;
      }
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
  }

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  // Set on a whole subtree by Scene::MarkForDestroy; the object stays allocated and linked until
  // the scene frees it.
  bool markedForDestroy_ = false;
  // True for an object created inside a construction scope until the outermost scope closes.
  // Meanwhile the scene starts none of its components.
  bool underConstruction_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
