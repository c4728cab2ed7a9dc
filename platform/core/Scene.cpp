#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
std::vector<Scene*>& TheLiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}
}  // namespace

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), sequences_(engine.GetTime()) {
  TheLiveScenes().push_back(this);
}

Scene::~Scene() {
  // Unload runs callbacks that may use the scene, so it has to come before the members are
  // destroyed.
  if (!objects_.empty()) Unload();
  std::erase(TheLiveScenes(), this);
}

const std::vector<Scene*>& Scene::LiveScenes() { return TheLiveScenes(); }

// Extension<T>() keeps its id in a static, so one id stands for the same type in every scene.
int Scene::NextExtensionId() {
  static int next = 1;
  return next++;
}

Scene::ConstructionScope::ConstructionScope(Scene& scene) : scene_(scene) { ++scene_.constructionDepth_; }

Scene::ConstructionScope::~ConstructionScope() {
  if (--scene_.constructionDepth_ > 0) return;
  std::vector<GameObject*> pending;
  pending.swap(scene_.pendingAwake_);
  // Creation order of the tree, whatever order the builders made them in: the scene's pre-order
  // kept to the objects made in this scope (those still marked as under construction). Where
  // they all hang from one of them, as a template's objects do, the walk stays in its subtree
  // rather than the whole scene's.
  GameObject* top = nullptr;
  bool oneTop = true;
  for (GameObject* o : pending)
    if (!o->parent_ || !o->parent_->underConstruction_) {
      oneTop = !top;
      top = o;
      if (!oneTop) break;
    }
  std::vector<GameObject*> ordered;
  ordered.reserve(pending.size());
  const auto keep = [&ordered](GameObject& o) {
    if (o.underConstruction_) ordered.push_back(&o);
  };
  if (top && oneTop) {
    top->VisitSubtree(keep);
  } else if (!pending.empty()) {
    for (GameObject* o : scene_.PreOrder()) keep(*o);
  }
  for (GameObject* o : pending) o->underConstruction_ = false;
  scene_.AwakeTree(ordered);
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* o = object.get();
  objects_.push_back(std::move(object));
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(o);
  }
  if (constructionDepth_ > 0) {
    o->underConstruction_ = true;
    pendingAwake_.push_back(o);
  }
  // It has no components yet, so the call order stands; the pre-order grows by one.
  if (!preOrderDirty_ && EndsPreOrder(*o)) {
    preOrder_.push_back(o);
    firstFramesDue_ = true;
  } else {
    MarkCallOrderDirty();
  }
  return o;
}

GameObject* Scene::Instantiate(const Template& tmpl, Vec3 position, Quat rotation, GameObject* parent) {
  GameObject* root = nullptr;
  {
    ConstructionScope scope(*this);
    root = CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(*root);
    // Set while the scope is open, so Created and Enabled already see the final pose.
    root->GetTransform().SetPositionAndRotation(position, rotation);
  }
  return root;
}

// Sets no pose: the root keeps the transform that the template's build gives it.
GameObject* Scene::Instantiate(const Template& tmpl, GameObject* parent) {
  GameObject* root = nullptr;
  {
    ConstructionScope scope(*this);
    root = CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(*root);
  }
  return root;
}

void Scene::ComponentAttached(GameObject& object, Component& component) {
  // The newest component of the last object in pre-order is the last of the call order.
  if (!preOrderDirty_ && !callOrderDirty_ && !preOrder_.empty() && preOrder_.back() == &object)
    AppendToCallOrder(component);
  else
    MarkCallOrderDirty();
  if (object.underConstruction_ || object.markedForDestroy_ || !object.activeInHierarchy_) return;
  StartComponent(component);
}

// Asks live() again after Created, because that callback may destroy or deactivate its own object.
// Each flag is set before its call, so re-entry does not deliver the callback twice. A component
// with enabled_ false gets Created alone.
void Scene::StartComponent(Component& c) {
  firstFramesDue_ = true;
  GameObject& o = *c.gameObject_;
  auto live = [&] { return !o.markedForDestroy_ && !c.markedForDestroy_ && o.activeInHierarchy_; };
  if (!live()) return;
  if (!c.created_) {
    c.created_ = true;
    c.Created();
  }
  if (c.enabled_ && !c.enabledDelivered_ && live()) {
    c.enabledDelivered_ = true;
    c.Enabled();
  }
}

void Scene::AwakeTree(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) {
    if (o->markedForDestroy_ || !o->activeInHierarchy_ || o->underConstruction_) continue;
    // Copied because a callback may add components, which can reallocate the list being walked.
    std::vector<Component*> comps;
    for (const auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) StartComponent(*c);
  }
}

void Scene::ActivationChanged(GameObject& /*root*/, bool nowActive, const std::vector<GameObject*>& changed) {
  if (nowActive) {
    AwakeTree(changed);
    return;
  }
  for (GameObject* o : changed) {
    if (o->underConstruction_) continue;
    std::vector<Component*> comps;
    for (const auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) {
      if (c->enabledDelivered_) {
        c->enabledDelivered_ = false;
        c->Disabled();
      }
      // Sequences stop even if Enabled was never delivered to the component.
      sequences_.StopAllOf(c);
    }
  }
}

void Scene::LayerChanged(GameObject& object) {
  for (auto& e : extensions_) e.ext->LayerChanged(object);
}

void Scene::HierarchyChanged(GameObject& object) {
  MarkCallOrderDirty();
  for (auto& e : extensions_) e.ext->ParentChanged(object);
}

GameObject* Scene::Find(const std::string& name) const {
  for (GameObject* o : PreOrder())
    if (o->ActiveInHierarchy() && !o->IsMarkedForDestroy() && o->Name() == name) return o;
  return nullptr;
}

bool Scene::EndsPreOrder(const GameObject& object) const {
  // Its predecessor in pre-order: the last descendant of the sibling before it, else its parent.
  const std::vector<GameObject*>& siblings = object.parent_ ? object.parent_->children_ : roots_;
  if (siblings.empty() || siblings.back() != &object) return false;
  const GameObject* before = object.parent_;
  if (siblings.size() > 1) {
    before = siblings[siblings.size() - 2];
    while (!before->children_.empty()) before = before->children_.back();
  }
  if (!before) return preOrder_.empty();
  return !preOrder_.empty() && preOrder_.back() == before;
}

void Scene::AppendToCallOrder(Component& component) {
  callOrder_.push_back(&component);
  firstFramesDue_ = true;
  // Phase lists taken from this call order grow with it; older ones are rebuilt when next asked.
  for (auto [list, phase] : {std::pair{&eachStep_, Component::kEachStepPhase}, std::pair{&eachFrame_, Component::kEachFramePhase},
                             std::pair{&afterFrame_, Component::kAfterFramePhase}}) {
    if (list->stale || list->callOrderGeneration != callOrderGeneration_) continue;
    if (!(component.unusedPhases_ & phase)) list->members.push_back(&component);
  }
}

void Scene::ForgetDestroyed() {
  // Whole subtrees and single components leave the orders; what stays keeps its order.
  bool orphaned = false;  // made under a dying object by one of its last callbacks
  if (!preOrderDirty_) {
    std::erase_if(preOrder_, [&orphaned](const GameObject* o) {
      if (o->markedForDestroy_) return true;
      if (o->parent_ && o->parent_->markedForDestroy_) orphaned = true;
      return false;
    });
  }
  if (orphaned) {
    // Such an object is out of the tree once its parent is freed: only a walk from the roots
    // leaves it out of the orders as before.
    MarkCallOrderDirty();
    return;
  }
  if (!callOrderDirty_) {
    auto gone = [](const Component* c) { return c->markedForDestroy_ || c->gameObject_->markedForDestroy_; };
    std::erase_if(callOrder_, gone);
    for (PhaseList* list : {&eachStep_, &eachFrame_, &afterFrame_})
      if (!list->stale && list->callOrderGeneration == callOrderGeneration_) std::erase_if(list->members, gone);
  }
  // No first-frame pass is due for a destruction: what it removes cannot start, and whatever
  // its callbacks made, enabled or activated asked for a pass when they did.
}

const std::vector<GameObject*>& Scene::PreOrder() const {
  if (preOrderDirty_) {
    preOrder_.clear();
    for (GameObject* root : roots_) root->VisitSubtree([this](GameObject& o) { preOrder_.push_back(&o); });
    preOrderDirty_ = false;
  }
  return preOrder_;
}

const std::vector<Component*>& Scene::CallOrder() {
  if (callOrderDirty_) {
    callOrder_.clear();
    for (GameObject* o : PreOrder())
      for (const auto& c : o->components_) callOrder_.push_back(c.get());
    callOrderDirty_ = false;
    // Tells every PhaseList that its members were taken from an older order.
    ++callOrderGeneration_;
  }
  return callOrder_;
}

const std::vector<Component*>& Scene::PhaseMembers(PhaseList& list, uint8_t phase) {
  // Must come before the check below, since it may rebuild the order and raise
  // callOrderGeneration_.
  const std::vector<Component*>& order = CallOrder();
  if (list.stale || list.callOrderGeneration != callOrderGeneration_) {
    list.members.clear();
    for (Component* c : order)
      if (!(c->unusedPhases_ & phase)) list.members.push_back(c);
    list.callOrderGeneration = callOrderGeneration_;
    list.stale = false;
  }
  return list.members;
}

template <class F>
void Scene::RunPhase(PhaseList& list, uint8_t phase, F&& call) {
  // Over a snapshot: what a callback adds waits for the next phase, what it removes is skipped.
  // The snapshot reuses the list's spare buffer, so a frame allocates nothing for it.
  std::vector<Component*> snapshot;
  snapshot.swap(list.spare);
  const std::vector<Component*>& members = PhaseMembers(list, phase);
  snapshot.assign(members.begin(), members.end());
  for (Component* c : snapshot) {
    if (!c->firstFrameDone_ || !c->IsActiveAndEnabled()) continue;
    call(*c);
    if (c->unusedPhases_ & phase) list.stale = true;
  }
  snapshot.clear();
  list.spare.swap(snapshot);
}

void Scene::RunFirstFrames() {
  // Most frames start nothing: nothing was added, enabled or activated since the last pass.
  if (!firstFramesDue_) return;
  firstFramesDue_ = false;
  std::vector<Component*> snapshot;
  snapshot.swap(firstFrameSpare_);
  const std::vector<Component*>& order = CallOrder();
  snapshot.assign(order.begin(), order.end());
  for (Component* c : snapshot) {
    if (c->firstFrameDone_ || !c->IsActiveAndEnabled()) continue;
    c->firstFrameDone_ = true;
    c->FirstFrame();
  }
  snapshot.clear();
  firstFrameSpare_.swap(snapshot);
}

void Scene::RunEachStep() {
  RunPhase(eachStep_, Component::kEachStepPhase, [](Component& c) { c.EachStep(); });
}

void Scene::RunEachFrame() {
  RunPhase(eachFrame_, Component::kEachFramePhase, [](Component& c) { c.EachFrame(); });
}

void Scene::RunAfterFrame() {
  RunPhase(afterFrame_, Component::kAfterFramePhase, [](Component& c) { c.AfterFrame(); });
}

void Scene::Destroy(GameObject* object, double delay) {
  // Refused during Unload, which is already destroying everything.
  if (!object || object->markedForDestroy_ || unloading_) return;
  if (delay > 0.0) {
    // Held weakly, because the object may go before its time is up; the entry then resolves to
    // nullptr and is dropped.
    delayed_.push_back({engine_.GetTime().Now() + delay, Ref<GameObject>(object)});
    return;
  }
  MarkForDestroy(*object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->markedForDestroy_ || unloading_) return;
  component->markedForDestroy_ = true;
  // Sequences stop at once, while Disabled and Destroyed wait for ProcessDestroys.
  sequences_.StopAllOf(component);
  markedComponents_.push_back(component);
}

void Scene::MarkForDestroy(GameObject& object) {
  if (object.markedForDestroy_) return;
  object.VisitSubtree([this](GameObject& o) {
    if (o.markedForDestroy_) return false;  // already on its way, with what lies under it
    o.markedForDestroy_ = true;
    for (const auto& c : o.components_) sequences_.StopAllOf(c.get());
    return true;
  });
  markedObjects_.push_back(&object);
}

void Scene::ProcessDestroys() {
  const double now = engine_.GetTime().Now();
  if (!delayed_.empty()) {
    std::vector<DelayedDestroy> due;
    std::vector<DelayedDestroy> later;
    for (auto& d : delayed_) (now + Time::kTolerance >= d.due ? due : later).push_back(d);
    delayed_.swap(later);
    for (auto& d : due)
      if (GameObject* o = d.object.Get()) MarkForDestroy(*o);
  }
  if (markedObjects_.empty() && markedComponents_.empty()) return;

  // Phase one: every disabled and destroyed callback, while everything still answers. A
  // callback may destroy more; those join this round.
  std::vector<GameObject*> roots;
  std::vector<Component*> loneComponents;
  size_t doneObjects = 0, doneComponents = 0;
  auto finish = [](Component& c) {
    if (c.enabledDelivered_) {
      c.enabledDelivered_ = false;
      c.Disabled();
    }
    if (c.created_ && !c.destroyedDelivered_) {
      c.destroyedDelivered_ = true;
      c.Destroyed();
    }
  };
  while (doneObjects < markedObjects_.size() || doneComponents < markedComponents_.size()) {
    while (doneObjects < markedObjects_.size()) {
      GameObject* root = markedObjects_[doneObjects++];
      roots.push_back(root);
      for (GameObject* o : root->Subtree()) {
        std::vector<Component*> comps;
        for (const auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps) finish(*c);
      }
    }
    while (doneComponents < markedComponents_.size()) {
      Component* c = markedComponents_[doneComponents++];
      loneComponents.push_back(c);
      finish(*c);
    }
  }
  markedObjects_.clear();
  markedComponents_.clear();

  // Out of the orders while the flags can still be read, then phase two: free the memory.
  ForgetDestroyed();
  for (Component* c : loneComponents) {
    GameObject* o = c->gameObject_;
    if (o->markedForDestroy_) continue;  // goes with its object
    std::erase_if(o->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  for (GameObject* root : roots) {
    if (root->parent_ && !root->parent_->markedForDestroy_) std::erase(root->parent_->children_, root);
  }
  std::erase_if(roots_, [](GameObject* o) { return o->markedForDestroy_; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->markedForDestroy_; });
}

void Scene::Unload() {
  unloading_ = true;
  delayed_.clear();
  for (GameObject* root : roots_) {
    unloading_ = false;
    MarkForDestroy(*root);
    unloading_ = true;
  }
  // Same two phases as any destruction, without the delayed timers.
  std::vector<GameObject*> ordered = PreOrder();
  // Walks a copy, because a callback that creates an object causes the cached order to be rebuilt.
  for (GameObject* o : ordered) {
    std::vector<Component*> comps;
    for (const auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) {
      if (c->enabledDelivered_) {
        c->enabledDelivered_ = false;
        c->Disabled();
      }
      if (c->created_ && !c->destroyedDelivered_) {
        c->destroyedDelivered_ = true;
        c->Destroyed();
      }
    }
  }
  // Comes after the components' callbacks but before any object is freed, so extensions can still
  // reach the objects.
  for (auto& e : extensions_) e.ext->SceneUnloading();
  markedObjects_.clear();
  markedComponents_.clear();
  roots_.clear();
  // Children before parents, so no destructor sees a freed child list entry it would follow.
  while (!objects_.empty()) objects_.pop_back();
  // Extensions go after the objects, so they still exist while component destructors run.
  extensions_.clear();
  MarkCallOrderDirty();
}

}  // namespace engine
