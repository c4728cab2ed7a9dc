/*
 * Links a component to its object and scene: active tests, the enable switch with its callbacks,
 * and sequence calls handed to the scene's scheduler. gameObject_ is used without a check, so
 * GameObject::Attach must have set it first.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

Scene& Component::GetScene() const { return gameObject_->GetScene(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && created_ && !markedForDestroy_ && !gameObject_->IsMarkedForDestroy() &&
         gameObject_->ActiveInHierarchy() && !gameObject_->underConstruction_;
}

// enabled_ plays no part here, so a disabled component on an active object can still start
// sequences.
bool Component::CanOwnSequences() const {
  return !markedForDestroy_ && !gameObject_->IsMarkedForDestroy() && gameObject_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  const bool live = created_ && !markedForDestroy_ && !gameObject_->IsMarkedForDestroy() &&
                    gameObject_->ActiveInHierarchy() && !gameObject_->underConstruction_;
  // On a component that is not live only the flag changes; no callback runs here.
  if (!live) return;
  if (enabled_) GetScene().MayStartFirstFrames();
  if (enabled_ && !enabledDelivered_) {
    // Set before the call: if Enabled() switches the component off again, the nested SetEnabled
    // finds it set and delivers Disabled().
    enabledDelivered_ = true;
    Enabled();
  } else if (!enabled_ && enabledDelivered_) {
    enabledDelivered_ = false;
    Disabled();
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!CanOwnSequences()) {
    LogWarning("a timed sequence was not started: its owner on '{}' is inactive", gameObject_->Name());
    return {};
  }
  return GetScene().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) { GetScene().Sequences().Stop(handle); }

void Component::StopAllSequences() { GetScene().Sequences().StopAllOf(this); }

bool Component::IsSequenceRunning(const SequenceHandle& handle) const {
  return GetScene().Sequences().IsRunning(handle);
}

}  // namespace engine
