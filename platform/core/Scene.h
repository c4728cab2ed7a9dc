#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneExtension.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"

namespace engine {

class Engine;

// One loaded scene: its objects, their callbacks in creation order, its timed sequences, its
// delayed destroys and the per-scene state of services.
class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  Engine& GetEngine() const { return engine_; }

  // Makes an object at once. Outside a construction scope it is live: components added to it
  // are created and enabled as they are added.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds a fresh copy of a template at a world position and rotation, optionally under a
  // parent, then runs the creation and enable callbacks of the tree before returning.
  GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);

  // Destroys an object and its children at the end of this frame, or after a delay of game time
  // (an engine timer: deactivating the object does not cancel it).
  void Destroy(GameObject* object, double delay = 0.0);
  void Destroy(Component* component);

  // Finds see only active objects, in pre-order.
  GameObject* Find(const std::string& name) const;
  template <class T> T* FindObjectOfType() const {
    for (GameObject* o : PreOrder())
      if (o->ActiveInHierarchy() && !o->IsMarkedForDestroy())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* o : PreOrder())
      if ((includeInactive || o->ActiveInHierarchy()) && !o->IsMarkedForDestroy())
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  const std::vector<GameObject*>& Roots() const { return roots_; }
  // Every object in creation order of the tree (pre-order), inactive ones included.
  const std::vector<GameObject*>& PreOrder() const;
  size_t ObjectCount() const { return objects_.size(); }
  // Every scene alive in the process, oldest first: the active one, one that an asynchronous
  // load is building, scratch scenes (for leak checks).
  static const std::vector<Scene*>& LiveScenes();

  SequenceScheduler& Sequences() { return sequences_; }
  size_t PendingDelayedDestroys() const { return delayed_.size(); }

  // Per-scene service state, made on first use.
  template <class T> T& Extension() {
    if (T* t = FindExtension<T>()) return *t;
    extensions_.push_back({ExtensionId<T>(), std::make_unique<T>(*this)});
    return static_cast<T&>(*extensions_.back().ext);
  }
  // Services ask for theirs every frame: matched by the class's id, not by a cast.
  template <class T> T* FindExtension() {
    const int id = ExtensionId<T>();
    for (auto& e : extensions_)
      if (e.id == id) return static_cast<T*>(e.ext.get());
    return nullptr;
  }

  // While a scope is open, new objects and components get no callbacks; when the outermost
  // scope closes, the objects made in it are created and enabled in pre-order.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Scene& scene);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    Scene& scene_;
  };
  bool Constructing() const { return constructionDepth_ > 0; }

 private:
  struct ExtensionEntry {
    int id;
    std::unique_ptr<SceneExtension> ext;
  };
  struct DelayedDestroy {
    double due;
    Ref<GameObject> object;
  };
  friend class Engine;
  friend class GameObject;
  friend class Component;
  static int NextExtensionId();
  template <class T> static int ExtensionId() {
    static const int id = NextExtensionId();
    return id;
  }

  // Frame phases, run by the engine only.
  void RunFirstFrames();
  void RunEachStep();
  void RunEachFrame();
  void RunAfterFrame();
  void RunDueSequences() { sequences_.RunDue(); }
  void ProcessDestroys();
  // Disabled and destroyed callbacks for everything, then frees it: a scene load.
  void Unload();

  // Lifecycle of objects and components, told by GameObject and Component.
  void ComponentAttached(GameObject& object, Component& component);
  void ActivationChanged(GameObject& root, bool nowActive, const std::vector<GameObject*>& changed);
  void LayerChanged(GameObject& object);
  void HierarchyChanged(GameObject& object);
  void MarkCallOrderDirty() {
    callOrderDirty_ = true;
    preOrderDirty_ = true;
    firstFramesDue_ = true;
  }
  // Something may have become active and enabled: the next first-frame pass looks again.
  void MayStartFirstFrames() { firstFramesDue_ = true; }

  // The orders follow the common changes without a rebuild: an object that lands at the end of
  // the pre-order (a new root, a new child of the last object) and a component added to it are
  // appended, and destroyed objects and components are taken out in place. A move in the tree
  // rebuilds everything when next asked.
  bool EndsPreOrder(const GameObject& object) const;
  void AppendToCallOrder(Component& component);
  void ForgetDestroyed();

  void AwakeTree(const std::vector<GameObject*>& objects);
  void StartComponent(Component& c);
  void MarkForDestroy(GameObject& object);
  const std::vector<Component*>& CallOrder();
  // The components a per-frame phase calls, in call order: those whose class defines it.
  struct PhaseList {
    std::vector<Component*> members;
    uint64_t callOrderGeneration = 0;  // the call order it was taken from
    bool stale = true;                 // a member turned out not to define the phase
    std::vector<Component*> spare;     // the buffer of the last run's snapshot
  };
  const std::vector<Component*>& PhaseMembers(PhaseList& list, uint8_t phase);
  template <class F> void RunPhase(PhaseList& list, uint8_t phase, F&& call);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  mutable std::vector<GameObject*> preOrder_;
  mutable bool preOrderDirty_ = true;
  std::vector<Component*> callOrder_;
  bool callOrderDirty_ = true;
  uint64_t callOrderGeneration_ = 0;
  PhaseList eachStep_, eachFrame_, afterFrame_;
  bool firstFramesDue_ = true;  // a first-frame pass may find a component to start
  std::vector<Component*> firstFrameSpare_;
  std::vector<GameObject*> pendingAwake_;
  int constructionDepth_ = 0;
  std::vector<GameObject*> markedObjects_;
  std::vector<Component*> markedComponents_;
  std::vector<DelayedDestroy> delayed_;
  SequenceScheduler sequences_;
  std::vector<ExtensionEntry> extensions_;
  bool unloading_ = false;
};

}  // namespace engine
