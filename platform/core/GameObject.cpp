/*
 * Keeps the object tree and the active flags derived from it in step, and tells the scene what
 * changed. SetActive and SetParent first edit the object's own flag or links, then
 * RefreshActiveInHierarchy recomputes the subtree and collects the objects that flipped. The scene
 * gets that list only after the whole subtree is settled.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  scene_.LayerChanged(*this);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Searches direct children only and passes over those marked for destruction, so a live namesake
// is found.
GameObject* GameObject::FindChild(const std::string& name) const {
  for (GameObject* c : children_)
    if (c->name_ == name && !c->markedForDestroy_) return c;
  return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

std::vector<GameObject*> GameObject::Subtree() {
  std::vector<GameObject*> out;
  auto collect = [&out](GameObject& o) { out.push_back(&o); };
  Walk(*this, collect);
  return out;
}

// Defined here because the header's templates see Component only as a forward declaration.
bool GameObject::IsComponentGone(const Component& c) { return c.markedForDestroy_; }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  scene_.ComponentAttached(*this, c);
}

// A parent's flag must be settled before its children read it. An unchanged object does not stop
// the descent.
void GameObject::RefreshActiveInHierarchy(std::vector<GameObject*>& changed) {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    changed.push_back(this);
  }
  for (GameObject* child : children_) child->RefreshActiveInHierarchy(changed);
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  std::vector<GameObject*> changed;
  RefreshActiveInHierarchy(changed);
  // Under an inactive ancestor nothing flips: the own flag is stored and the scene is not told.
  if (!changed.empty()) scene_.ActivationChanged(*this, activeInHierarchy_, changed);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // Parenting to itself or a descendant would close a loop, and the walks up and down would never
  // end.
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
  // The world pose has to be read while the old parent is still linked.
  const Vec3 position = transform_.Position();
  const Quat rotation = transform_.Rotation();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    std::erase(scene_.roots_, this);
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  else scene_.roots_.push_back(this);
  if (worldPositionStays) transform_.SetPositionAndRotation(position, rotation);
  else transform_.MarkWorldChanged(true);
  scene_.HierarchyChanged(*this);
  std::vector<GameObject*> changed;
  RefreshActiveInHierarchy(changed);
  if (!changed.empty()) scene_.ActivationChanged(*this, activeInHierarchy_, changed);
}

}  // namespace engine
