#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {

class ParticleAttachment;

// A rope of particles joined by distance constraints: Verlet integration under gravity, a few
// constraint passes per step, then a pass that keeps every particle within rope's reach of
// each pinned particle, so a hanging rope does not sag longer than it is.
//
// Ropes are looks only: nothing of a race reads them. The rope service moves every rope after
// the frame (with the camera and particles), in fixed steps of kStep whatever the frame rate,
// so a fixed frame time gives the same rope every run. Particles are in world space: moving
// the rope's object after the layout leaves them where they are; an attachment whose target
// is the rope's own object pins a particle to it.
//
// The particles are laid out on the rope's first step (or by LayOut()): a straight line from
// the object's position along `layoutDirection`, in segments of at most `resolution`. Storage
// for `maxParticles` is reserved then, so neither steps nor length changes allocate.
//
// Length changes come through a RopeCursor: rope is added or removed in the segment at the
// cursor, whose rest length grows until it splits off a new segment of `resolution`, or
// shrinks until it merges with its neighbour. The first and the last particle stay the first
// and the last, so attachments to either end hold on. Beyond `maxParticles` the cursor's
// segment just gets longer.
class Rope : public Component {
 public:
  static constexpr double kStep = 1.0 / 120.0;
  // A frame longer than this many steps drops the rest: the rope runs slow rather than stall.
  static constexpr int kMaxStepsPerFrame = 8;
  static constexpr float kMinLength = 0.01f;

  explicit Rope(float restLength = 1.0f);

  // Read when the rope is laid out.
  float resolution = 0.25f;
  int maxParticles = 128;
  Vec3 layoutDirection{0.0f, -1.0f, 0.0f};  // in the object's local space
  // Read at each step.
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  int iterations = 12;
  float damping = 0.5f;  // share of the velocity lost per second
  // What the renderer draws: a strip through Points(), `thickness` across, tinted `color`.
  float thickness = 0.05f;
  Vec4 color{1.0f};

  // The rest length: the sum of the segments' rest lengths, exactly as last set.
  float RestLength() const { return restLength_; }
  // Sets the rest length (at least kMinLength), adding or removing rope in the segment at
  // `cursorMu` along the rope (0 the first particle, 1 the last). Before the rope is laid out
  // it only sets the length it will be laid out with.
  void SetRestLength(float length, float cursorMu = 0.0f);

  bool IsLaidOut() const { return laidOut_; }
  // Lays the particles out now, at rest; again if it already was.
  void LayOut();

  // Advances by `delta` seconds of game time in fixed steps (the rope service calls this).
  void Simulate(float delta);
  uint64_t StepCount() const { return steps_; }

  // The strip: world positions from the first particle to the last. Empty until laid out.
  std::span<const Vec3> Points() const { return positions_; }
  int ParticleCount() const { return static_cast<int>(positions_.size()); }
  // A particle index: 0 the first, negative counts from the end (-1 the last), clamped.
  int ResolveParticle(int index) const;
  float SegmentRestLength(int segment) const { return rest_[static_cast<size_t>(segment)]; }

  // Attachments find their rope themselves; these keep the rope's list.
  void AddAttachment(ParticleAttachment* attachment);
  void RemoveAttachment(const ParticleAttachment* attachment);

  void Created() override;
  void Destroyed() override;

 private:
  struct Pin {
    int particle;
    Vec3 from;
    Vec3 to;
  };
  void GatherPins();
  void Step(float alpha);
  void SolveConstraints();
  void KeepWithinReach();
  int CursorSegment(float cursorMu) const;
  void SplitSegment(int segment);
  bool MergeSegment(int& segment);

  float restLength_;
  std::vector<Vec3> positions_;
  std::vector<Vec3> previous_;
  std::vector<float> rest_;       // rest_[i] joins particles i and i + 1
  std::vector<uint8_t> pinned_;  // per particle, for the current step
  std::vector<Pin> pins_;
  std::vector<Ref<ParticleAttachment>> attachments_;
  size_t capacity_ = 0;  // particles reserved at the layout
  double accumulator_ = 0.0;
  uint64_t steps_ = 0;
  bool laidOut_ = false;
};

}  // namespace engine
