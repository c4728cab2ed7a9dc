/*
 * Answers world-space queries about a curve kept in its object's local space: a distance is
 * brought into the curve's range, looked up on the curve, and the result carried through the
 * object's transform. Closest-point queries go the other way first, through a cached inverse.
 * Sampling builds on the same lookups in either space.
 */
#include "platform/path/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"

namespace engine {
namespace {

// A w of 0 leaves out the matrix's translation, which must not bend a direction.
Vec3 TransformVector(const Mat4& m, Vec3 v) { return Vec3(m * Vec4(v, 0.0f)); }

}  // namespace

Vec3 BezierPath::WorldUp() const { return SafeNormalize(TransformVector(GetTransform().LocalToWorld(), localUp)); }

Vec3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  const float d = ApplyEndOfPath(distance, Length(), end);
  return GetTransform().TransformPoint(curve_.PointAtDistance(d));
}

Vec3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  const float d = ApplyEndOfPath(distance, Length(), end);
  return SafeNormalize(TransformVector(GetTransform().LocalToWorld(), curve_.TangentAtDistance(d)));
}

Quat BezierPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
  return FacingRotation(GetDirectionAtDistance(distance, end), WorldUp(), GetTransform().Rotation());
}

float BezierPath::GetClosestDistanceAlongPath(Vec3 worldPoint) const {
  // Runners ask every frame, and a road never moves: the inverse is taken again only when the
  // object's matrix is not the one it was taken of.
  const Mat4& toWorld = GetTransform().LocalToWorld();
  if (!inverseKnown_ || std::memcmp(&toWorld, &inverseOf_, sizeof(Mat4)) != 0) {
    inverseOf_ = toWorld;
    toLocal_ = glm::inverse(toWorld);
    inverseKnown_ = true;
  }
  return curve_.ClosestDistance(Vec3(toLocal_ * Vec4(worldPoint, 1.0f)));
}

Vec3 BezierPath::GetClosestPointOnPath(Vec3 worldPoint) const {
  // Stop, because Loop would turn a nearest point at the far end, distance 10 on a length of 10,
  // into 0, the start.
  return GetPointAtDistance(GetClosestDistanceAlongPath(worldPoint), EndOfPathInstruction::Stop);
}

PathSamples BezierPath::SamplePoints(float spacing, PathSpace space, float from, float to) const {
  from = std::clamp(from, 0.0f, Length());
  // Needs from already clamped, as it is the lower bound here; a smaller to gives an empty span.
  to = std::clamp(to, from, Length());
  const float span = to - from;
  // Rounding up keeps the gaps within spacing: a span of 10 at spacing 3 gives 4 intervals of 2.5,
  // so 5 points.
  const int intervals = spacing > 0.0f && span > 0.0f ? std::max(1, static_cast<int>(std::ceil(span / spacing))) : 1;
  PathSamples out;
  out.points.reserve(static_cast<size_t>(intervals) + 1);
  out.rotations.reserve(static_cast<size_t>(intervals) + 1);
  for (int i = 0; i <= intervals; ++i) {
    // The last point exactly at the end: under Stop, the length is the end, not the start.
    const float d = i == intervals ? to : from + span * static_cast<float>(i) / static_cast<float>(intervals);
    if (space == PathSpace::World) {
      out.points.push_back(GetPointAtDistance(d, EndOfPathInstruction::Stop));
      out.rotations.push_back(GetRotationAtDistance(d, EndOfPathInstruction::Stop));
    } else {
      out.points.push_back(curve_.PointAtDistance(d));
      // A one-point curve has a zero tangent and gets the identity rotation here, not the
      // object's.
      out.rotations.push_back(FacingRotation(curve_.TangentAtDistance(d), SafeNormalize(localUp)));
    }
  }
  return out;
}

}  // namespace engine
