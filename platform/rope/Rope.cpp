#include "platform/rope/Rope.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/rope/ParticleAttachment.h"
#include "platform/rope/RopeRegistry.h"
#include "platform/rope/RopeSystem.h"

namespace engine {
namespace {

constexpr float kMinResolution = 1e-3f;
// A cursor segment this short merges with its neighbour: two particles on top of each other
// give the solver no direction.
constexpr float kMergeBelow = 1e-4f;
// Frame times arrive as float: this much short of a step still counts as the step.
constexpr double kStepTolerance = 1e-7;

}  // namespace

Rope::Rope(float restLength) : restLength_(std::max(restLength, kMinLength)) {}

void Rope::Created() {
  GetScene().GetEngine().Service<RopeSystem>();
  GetScene().Extension<RopeRegistry>().Add(this);
  // Attachments created before this rope could not find it yet.
  for (ParticleAttachment* a : GetGameObject().GetComponentsInChildren<ParticleAttachment>(true))
    if (a->GetComponentInParent<Rope>() == this) AddAttachment(a);
}

void Rope::Destroyed() { GetScene().Extension<RopeRegistry>().Remove(this); }

void Rope::AddAttachment(ParticleAttachment* attachment) {
  attachment->rope_ = this;
  for (const Ref<ParticleAttachment>& a : attachments_)
    if (a.Is(attachment)) return;
  attachments_.push_back(Ref<ParticleAttachment>(attachment));
  pins_.reserve(attachments_.size());
}

void Rope::RemoveAttachment(const ParticleAttachment* attachment) {
  std::erase_if(attachments_, [attachment](const Ref<ParticleAttachment>& a) { return !a || a.Get() == attachment; });
}

void Rope::LayOut() {
  const float res = std::max(resolution, kMinResolution);
  const int capacity = std::max(maxParticles, 2);
  capacity_ = static_cast<size_t>(capacity);
  const int segments = std::clamp(static_cast<int>(std::ceil(restLength_ / res - 1e-4f)), 1, capacity - 1);
  const float segment = restLength_ / static_cast<float>(segments);
  const Transform& t = GetTransform();
  Vec3 dir = SafeNormalize(t.TransformDirection(layoutDirection));
  if (dir == Vec3(0.0f)) dir = Vec3(0.0f, -1.0f, 0.0f);
  const Vec3 origin = t.Position();

  positions_.clear();
  previous_.clear();
  rest_.clear();
  pinned_.clear();
  positions_.reserve(capacity_);
  previous_.reserve(capacity_);
  rest_.reserve(capacity_);
  pinned_.reserve(capacity_);
  for (int i = 0; i <= segments; ++i) {
    positions_.push_back(origin + dir * (segment * static_cast<float>(i)));
    pinned_.push_back(0);
    if (i < segments) rest_.push_back(segment);
  }
  previous_.assign(positions_.begin(), positions_.end());
  for (const Ref<ParticleAttachment>& a : attachments_)
    if (a) a->heldTarget_.Reset();
  accumulator_ = 0.0;
  laidOut_ = true;
}

int Rope::ResolveParticle(int index) const {
  const int count = ParticleCount();
  if (count == 0) return 0;
  return std::clamp(index < 0 ? count + index : index, 0, count - 1);
}

int Rope::CursorSegment(float cursorMu) const {
  const int segments = static_cast<int>(rest_.size());
  const float mu = std::clamp(std::isnan(cursorMu) ? 0.0f : cursorMu, 0.0f, 1.0f);
  return std::clamp(static_cast<int>(mu * static_cast<float>(segments)), 0, segments - 1);
}

void Rope::SplitSegment(int segment) {
  // The new particle lies on the segment where its share ends, moving as the segment does, so
  // nothing jumps: the remainder stays next to the cursor, a whole `resolution` beyond it.
  const size_t s = static_cast<size_t>(segment);
  const float full = std::max(resolution, kMinResolution);
  const float remainder = rest_[s] - full;
  const float f = remainder / rest_[s];
  const Vec3 p = glm::mix(positions_[s], positions_[s + 1], f);
  const Vec3 q = glm::mix(previous_[s], previous_[s + 1], f);
  positions_.insert(positions_.begin() + static_cast<std::ptrdiff_t>(s + 1), p);
  previous_.insert(previous_.begin() + static_cast<std::ptrdiff_t>(s + 1), q);
  pinned_.insert(pinned_.begin() + static_cast<std::ptrdiff_t>(s + 1), uint8_t{0});
  rest_[s] = remainder;
  rest_.insert(rest_.begin() + static_cast<std::ptrdiff_t>(s + 1), full);
}

bool Rope::MergeSegment(int& segment) {
  const size_t segments = rest_.size();
  if (segments < 2) return false;
  const size_t s = static_cast<size_t>(segment);
  // Join with the next segment by dropping the particle between them; at the last segment,
  // with the previous one, so the last particle stays the last.
  const size_t keep = s + 1 < segments ? s : s - 1;
  const size_t drop = keep + 1;
  rest_[keep] += rest_[keep + 1];
  rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(keep + 1));
  positions_.erase(positions_.begin() + static_cast<std::ptrdiff_t>(drop));
  previous_.erase(previous_.begin() + static_cast<std::ptrdiff_t>(drop));
  pinned_.erase(pinned_.begin() + static_cast<std::ptrdiff_t>(drop));
  segment = static_cast<int>(keep);
  return true;
}

void Rope::SetRestLength(float length, float cursorMu) {
  if (std::isnan(length)) return;
  length = std::max(length, kMinLength);
  const float delta = length - restLength_;
  restLength_ = length;
  if (!laidOut_ || delta == 0.0f) return;
  int c = CursorSegment(cursorMu);
  rest_[static_cast<size_t>(c)] += delta;
  const float full = std::max(resolution, kMinResolution);
  while (rest_[static_cast<size_t>(c)] > full && positions_.size() < capacity_) SplitSegment(c);
  while (rest_[static_cast<size_t>(c)] < kMergeBelow && MergeSegment(c)) {
  }
  // A single segment left carries the whole length.
  if (rest_.size() == 1) rest_[0] = restLength_;
}

void Rope::GatherPins() {
  pins_.clear();
  for (const Ref<ParticleAttachment>& ref : attachments_) {
    ParticleAttachment* a = ref.Get();
    if (!a || !a->IsHolding()) {
      if (a) a->heldTarget_.Reset();
      continue;
    }
    const int particle = ResolveParticle(a->particle);
    const Vec3 to = a->target->GetTransform().Position();
    // Held last frame by the same target: travel from where it was. Newly held: from where the
    // particle is.
    const Vec3 from = a->heldTarget_ == a->target ? a->heldPosition_ : positions_[static_cast<size_t>(particle)];
    pins_.push_back({particle, from, to});
    a->heldTarget_ = a->target;
    a->heldPosition_ = to;
  }
}

void Rope::Simulate(float delta) {
  if (!laidOut_) LayOut();
  if (delta > 0.0f) accumulator_ += delta;
  int due = 0;
  while (accumulator_ + kStepTolerance >= kStep) {
    accumulator_ -= kStep;
    ++due;
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  if (due > kMaxStepsPerFrame) due = kMaxStepsPerFrame;
  if (due == 0) return;
  GatherPins();
  for (int i = 1; i <= due; ++i) Step(static_cast<float>(i) / static_cast<float>(due));
}

void Rope::Step(float alpha) {
  const float h = static_cast<float>(kStep);
  const Vec3 fall = gravity * (h * h);
  const float keep = std::clamp(1.0f - damping * h, 0.0f, 1.0f);
  std::fill(pinned_.begin(), pinned_.end(), uint8_t{0});
  for (const Pin& pin : pins_) pinned_[static_cast<size_t>(pin.particle)] = 1;
  for (size_t i = 0; i < positions_.size(); ++i) {
    if (pinned_[i]) continue;
    const Vec3 velocity = (positions_[i] - previous_[i]) * keep;
    previous_[i] = positions_[i];
    positions_[i] += velocity + fall;
  }
  for (const Pin& pin : pins_) {
    const size_t i = static_cast<size_t>(pin.particle);
    previous_[i] = positions_[i];
    positions_[i] = glm::mix(pin.from, pin.to, alpha);
  }
  SolveConstraints();
  KeepWithinReach();
  ++steps_;
}

void Rope::SolveConstraints() {
  const int passes = std::max(iterations, 1);
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t s = 0; s < rest_.size(); ++s) {
      const float wa = pinned_[s] ? 0.0f : 1.0f;
      const float wb = pinned_[s + 1] ? 0.0f : 1.0f;
      const float w = wa + wb;
      if (w == 0.0f) continue;
      const Vec3 d = positions_[s + 1] - positions_[s];
      const float len = glm::length(d);
      if (len < 1e-9f) continue;
      const Vec3 correction = d * ((len - rest_[s]) / (len * w));
      positions_[s] += correction * wa;
      positions_[s + 1] -= correction * wb;
    }
  }
}

void Rope::KeepWithinReach() {
  // No particle may be farther from a pinned particle than the rope between them is long:
  // this alone keeps a long hanging rope from stretching while the passes above converge.
  const int count = ParticleCount();
  for (const Pin& pin : pins_) {
    const Vec3 anchor = positions_[static_cast<size_t>(pin.particle)];
    for (int step : {1, -1}) {
      float reach = 0.0f;
      for (int k = pin.particle + step; k >= 0 && k < count; k += step) {
        const size_t i = static_cast<size_t>(k);
        reach += rest_[static_cast<size_t>(step > 0 ? k - 1 : k)];
        if (pinned_[i]) break;
        const Vec3 d = positions_[i] - anchor;
        const float len = glm::length(d);
        if (len > reach) positions_[i] = anchor + d * (reach / len);
      }
    }
  }
}

}  // namespace engine
