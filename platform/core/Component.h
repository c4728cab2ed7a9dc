#pragma once
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace engine {

class GameObject;
class Scene;
class Transform;
class Collider;   // defined by the physics module
struct Collision;  // defined by the physics module

// The base of every behaviour. Callbacks are named for when they run; the scene calls them in
// creation order of the objects and in the order components were added.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, created, and its object active in the scene and not being destroyed.
  bool IsActiveAndEnabled() const;
  // A sequence owner is inactive only when its object is not active in the scene, or is
  // destroyed or marked for destruction.
  bool CanOwnSequences() const;

  // Starts a timed sequence owned by this component; its first step runs inside this call.
  // On an inactive owner it does nothing and logs a warning.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(const SequenceHandle& handle);
  void StopAllSequences();
  bool IsSequenceRunning(const SequenceHandle& handle) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  virtual void Created() {}
  virtual void Enabled() {}
  virtual void FirstFrame() {}
  // The base versions of the three per-frame callbacks do nothing and say so: the scene then
  // stops calling them on this component (most components use one of them, or none).
  virtual void EachFrame() { unusedPhases_ |= kEachFramePhase; }
  virtual void EachStep() { unusedPhases_ |= kEachStepPhase; }
  virtual void AfterFrame() { unusedPhases_ |= kAfterFramePhase; }
  virtual void Disabled() {}
  virtual void Destroyed() {}
  virtual void TriggerEnter(Collider& /*other*/) {}
  virtual void CollisionEnter(const Collision& /*collision*/) {}
  virtual void CollisionStay(const Collision& /*collision*/) {}

  // Lifecycle bookkeeping, driven by the scene.
  bool WasCreated() const { return created_; }
  bool HadFirstFrame() const { return firstFrameDone_; }
  bool IsMarkedForDestroy() const { return markedForDestroy_; }

 private:
  friend class GameObject;
  friend class Scene;

  static constexpr uint8_t kEachFramePhase = 1;
  static constexpr uint8_t kEachStepPhase = 2;
  static constexpr uint8_t kAfterFramePhase = 4;

  GameObject* gameObject_ = nullptr;
  uint8_t unusedPhases_ = 0;  // phases whose callback this component's class does not define
  bool enabled_ = true;
  bool created_ = false;
  bool enabledDelivered_ = false;  // Enabled() ran and Disabled() has not since
  bool firstFrameDone_ = false;
  bool markedForDestroy_ = false;
  bool destroyedDelivered_ = false;
};

}  // namespace engine

#include "platform/core/GameObject.h"

namespace engine {

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
