#pragma once
#include <limits>
#include <utility>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/path/BezierCurve.h"
#include "platform/path/EndOfPathInstruction.h"
#include "platform/path/PathSamples.h"
#include "platform/path/PathSpace.h"

namespace engine {

// A Bézier path on a scene object: the curve is in the object's local space and every query
// answers in world space through the object's current transform, so a road segment copied,
// moved or turned carries its path along. The game's road segment keeps a reference to the
// BezierPath on its path object (Ref<BezierPath>) in its `roadPath`, and runners keep the one
// of the segment they entered.
//
// Distances are arc lengths in the object's local units, measured once when the curve is set.
// They equal world distances while the object and its ancestors have scale 1, as the game's
// segments do; points and directions go through the full transform, so a scaled path object
// still places its points where its mesh is drawn, but its lengths are not rescaled.
//
// Queries allocate nothing. Rotations are FacingRotation(tangent, up): +Z along the path, +Y
// towards the path's up, which is `localUp` turned into world space (the object's up unless
// changed), +X to the right of the road.
class BezierPath : public Component {
 public:
  BezierPath() = default;
  explicit BezierPath(BezierCurve curve) : curve_(std::move(curve)) {}

  // The path's up in its object's local space.
  Vec3 localUp{0.0f, 1.0f, 0.0f};

  void SetCurve(BezierCurve curve) { curve_ = std::move(curve); }
  const BezierCurve& Curve() const { return curve_; }

  float Length() const { return curve_.Length(); }
  Vec3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // The unit direction of travel at a distance (along the curve, also on the way back under
  // Reverse).
  Vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // FacingRotation(direction, up); on a path of one point, the object's rotation.
  Quat GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // The distance along the path, in [0, Length()], of the path point nearest to a world point.
  float GetClosestDistanceAlongPath(Vec3 worldPoint) const;
  Vec3 GetClosestPointOnPath(Vec3 worldPoint) const;

  // Points from the start to the end, both included, evenly spaced at most `spacing` apart,
  // with the rotation at each: what a road ribbon is meshed from. Local space suits a mesh
  // drawn by a renderer on this object; world space suits one anywhere. A spacing of 0 or less
  // gives the two ends. Allocates (the lists it returns); for building meshes, not each frame.
  // Between two distances instead (clamped to the path), both exactly: pieces sampled between
  // the same distance meet without a gap.
  PathSamples SamplePoints(float spacing, PathSpace space = PathSpace::Local, float from = 0.0f,
                           float to = std::numeric_limits<float>::infinity()) const;

 private:
  Vec3 WorldUp() const;

  BezierCurve curve_;
  // The last inverse of the object's matrix taken, and the matrix it was taken of.
  mutable Mat4 inverseOf_{1.0f};
  mutable Mat4 toLocal_{1.0f};
  mutable bool inverseKnown_ = false;
};

}  // namespace engine
