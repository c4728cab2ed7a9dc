/*
 * Gathers weighted sums, one entry per transform and property, then turns each sum into a single
 * write. Add and AddRotation accumulate through Find; Apply divides or normalises at the end.
 * Apply keeps the entries, so Clear must come before the next pose is gathered.
 */
#include "platform/anim/PoseBlend.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"

namespace engine {

// The reference holds only until the next call, which may grow the vector.
PoseBlend::Entry& PoseBlend::Find(Transform& transform, TransformProperty property) {
  for (Entry& e : entries_)
    if (e.transform == &transform && e.property == property) return e;
  // The all-zero quaternion is a neutral start: its dot with the first rotation is 0, so that one
  // is added unflipped.
  entries_.push_back({&transform, property, Vec3(0.0f), Quat(0.0f, 0.0f, 0.0f, 0.0f), 0.0f});
  return entries_.back();
}

void PoseBlend::Add(Transform& transform, TransformProperty property, Vec3 value, float weight) {
  if (weight <= 0.0f) return;
  if (property == TransformProperty::LocalEulerAngles) {
    AddRotation(transform, EulerRotation(value), weight);
    return;
  }
  Entry& entry = Find(transform, property);
  entry.weight += weight;
  entry.sum += value * weight;
}

void PoseBlend::AddRotation(Transform& transform, Quat rotation, float weight) {
  if (weight <= 0.0f) return;
  // Euler and rotation tracks both drive the local rotation: one entry.
  Entry& entry = Find(transform, TransformProperty::LocalEulerAngles);
  entry.weight += weight;
  // q and -q are one rotation: add each on the side of what is gathered so far.
  if (glm::dot(entry.rotation, rotation) < 0.0f) rotation = -rotation;
  entry.rotation = entry.rotation + rotation * weight;
}

void PoseBlend::Apply() const {
  // Weights meant to total one can round to just under it; those skip the blend with the current
  // value.
  constexpr float kWhole = 0.999f;
  for (const Entry& e : entries_) {
    Transform& t = *e.transform;
    if (e.property == TransformProperty::LocalEulerAngles) {
      Quat q = glm::normalize(e.rotation);
      if (e.weight < kWhole) q = glm::slerp(t.LocalRotation(), q, e.weight);
      t.SetLocalRotation(q);
      continue;
    }
    // Values 2 and 6 at weight 0.25 each: 2 / 0.5 = 4, then halfway from a current 0 gives 2.
    Vec3 v = e.sum / e.weight;
    const bool position = e.property == TransformProperty::LocalPosition;
    if (e.weight < kWhole) v = glm::mix(position ? t.LocalPosition() : t.LocalScale(), v, e.weight);
    if (position)
      t.SetLocalPosition(v);
    else
      t.SetLocalScale(v);
  }
}

}  // namespace engine
