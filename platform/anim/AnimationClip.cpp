/*
 * Stores keyframe tracks sorted by time and turns a state's running time into the values those
 * tracks hold. The adding functions sort the keys and append a track; ClipTime then maps seconds
 * in a state to a place in the clip, and the sampling functions read the keys there. Apply writes
 * straight to setters and transforms. For a blend that work is split: AddToPose hands weighted
 * transform values to a PoseBlend, and ApplyFloats runs the setters alone. Tracks without keys are
 * passed over.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/LoopTime.h"
#include "platform/anim/PoseBlend.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

void ApplyTransform(Transform& t, TransformProperty property, Vec3 value) {
  switch (property) {
    case TransformProperty::LocalPosition: t.SetLocalPosition(value); break;
    case TransformProperty::LocalScale: t.SetLocalScale(value); break;
    case TransformProperty::LocalEulerAngles: t.SetLocalEulerAngles(value); break;
  }
}

}  // namespace

AnimationClip& AnimationClip::AddFloatTrack(std::function<void(float)> setter, std::vector<FloatKey> keys) {
  SortByTime(keys);
  floatTracks_.push_back({std::move(setter), std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AddTransformTrack(TransformProperty property, std::vector<VectorKey> keys) {
  SortByTime(keys);
  transformTracks_.push_back({std::nullopt, property, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AddTransformTrack(GameObject* target, TransformProperty property,
                                                std::vector<VectorKey> keys) {
  SortByTime(keys);
  transformTracks_.push_back({Ref<GameObject>(target), property, std::move(keys)});
  return *this;
}

// A null target leaves the track's target unset, so it turns the animator's own object.
AnimationClip& AnimationClip::AddRotationTrack(GameObject* target, std::vector<RotationKey> keys) {
  SortByTime(keys);
  rotationTracks_.push_back({target ? std::optional<Ref<GameObject>>(Ref<GameObject>(target)) : std::nullopt, std::move(keys)});
  return *this;
}

bool AnimationClip::IsOver(double stateTime) const {
  return !loop_ && stateTime + Time::kTolerance >= duration_;
}

// For a 2 s clip at state time 2.5, a one-shot gives 2 (held at its end) and a loop gives 0.5.
// Zero length or a time not above 0 gives 0, so the wrap is not asked to divide by an empty clip.
double AnimationClip::ClipTime(double stateTime) const {
  if (stateTime <= 0.0 || duration_ <= 0.0f) return 0.0;
  if (!loop_) return IsOver(stateTime) ? duration_ : stateTime;
  return LoopTime(stateTime, static_cast<double>(duration_), loopTurns_);
}

void AnimationClip::Apply(GameObject& self, double clipTime) const {
  // A setter may do anything, even destroy targets: each target is looked up as its turn comes.
  const Ref<GameObject> selfRef(&self);
  // Setters run before the transform and rotation tracks, so where both touch the same transform
  // property, the track's value is what stays.
  for (const FloatTrack& track : floatTracks_)
    if (track.setter && !track.keys.empty()) track.setter(Sample(track.keys, clipTime));
  for (const TransformTrack& track : transformTracks_) {
    if (track.keys.empty()) continue;
    GameObject* target = track.target ? track.target->Get() : selfRef.Get();
    if (target) ApplyTransform(target->GetTransform(), track.property, Sample(track.keys, clipTime));
  }
  for (const RotationTrack& track : rotationTracks_) {
    if (track.keys.empty()) continue;
    GameObject* target = track.target ? track.target->Get() : selfRef.Get();
    if (target) target->GetTransform().SetLocalRotation(Sample(track.keys, clipTime));
  }
}

// Skips tracks whose target is gone, as Apply does. No float setter runs here, so `self` is used
// directly rather than through a Ref.
void AnimationClip::AddToPose(GameObject& self, double clipTime, float weight, PoseBlend& pose) const {
  for (const TransformTrack& track : transformTracks_) {
    if (track.keys.empty()) continue;
    GameObject* target = track.target ? track.target->Get() : &self;
    if (target) pose.Add(target->GetTransform(), track.property, Sample(track.keys, clipTime), weight);
  }
  for (const RotationTrack& track : rotationTracks_) {
    if (track.keys.empty()) continue;
    GameObject* target = track.target ? track.target->Get() : &self;
    if (target) pose.AddRotation(target->GetTransform(), Sample(track.keys, clipTime), weight);
  }
}

void AnimationClip::ApplyFloats(double clipTime) const {
  for (const FloatTrack& track : floatTracks_)
    if (track.setter && !track.keys.empty()) track.setter(Sample(track.keys, clipTime));
}

}  // namespace engine
