/*
 * Grows one list of cubic control points from its last point and the current heading. Straights
 * and ramps append one segment, arcs one or more, and only arcs turn the heading. Build copies the
 * list, so the builder can go on afterwards.
 */
#include "platform/path/PathBuilder.h"

#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr float kMaxArcPieceDegrees = 30.0f;

Vec3 HeadingForward(float degrees) {
  const float r = glm::radians(degrees);
  return Vec3(std::sin(r), 0.0f, std::cos(r));
}
// HeadingForward turned by 90 degrees: heading 0 gives +X, heading 90 gives -Z.
Vec3 HeadingRight(float degrees) {
  const float r = glm::radians(degrees);
  return Vec3(std::cos(r), 0.0f, -std::sin(r));
}

}  // namespace

// The start point goes in at once, so EndPoint always has a last element to read.
PathBuilder::PathBuilder(Vec3 start, float headingDegrees) : points_{start}, heading_(headingDegrees) {}

Vec3 PathBuilder::Ahead() const { return HeadingForward(heading_); }

// The segment's first anchor is already the last point in the list, so three points are enough to
// keep 3n + 1.
void PathBuilder::AddSegment(Vec3 control1, Vec3 control2, Vec3 end) {
  points_.push_back(control1);
  points_.push_back(control2);
  points_.push_back(end);
}

PathBuilder& PathBuilder::Straight(float length) {
  // The negated test also refuses NaN, which `length <= 0` would let through.
  if (!(length > 0.0f)) {
    LogWarning("Path builder: a straight of length {} adds nothing", length);
    return *this;
  }
  const Vec3 a = EndPoint();
  const Vec3 step = Ahead() * length;
  AddSegment(a + step / 3.0f, a + step * (2.0f / 3.0f), a + step);
  return *this;
}

PathBuilder& PathBuilder::Ramp(float length, float rise) {
  if (!(length > 0.0f)) {
    LogWarning("Path builder: a ramp of length {} adds nothing", length);
    return *this;
  }
  const Vec3 a = EndPoint();
  // The length is the level run, not the slope: length 4 with rise 3 makes a piece 5 long.
  const Vec3 step = Ahead() * length + Vec3(0.0f, rise, 0.0f);
  AddSegment(a + step / 3.0f, a + step * (2.0f / 3.0f), a + step);
  return *this;
}

PathBuilder& PathBuilder::Arc(float radius, float degrees, Turn turn) {
  if (!(radius > 0.0f) || !(degrees > 0.0f)) {
    LogWarning("Path builder: an arc of radius {} through {} degrees adds nothing", radius, degrees);
    return *this;
  }
  // Turning right the heading grows and the centre lies to the right; left, the opposite.
  const float sign = turn == Turn::Right ? 1.0f : -1.0f;
  const Vec3 start = EndPoint();
  const Vec3 centre = start + HeadingRight(heading_) * (sign * radius);
  const float startHeading = heading_;
  // 90 degrees gives 3 pieces of 30, and 100 gives 4 of 25.
  const int pieces = static_cast<int>(std::ceil(degrees / kMaxArcPieceDegrees));
  const float piece = degrees / static_cast<float>(pieces);
  // Control distance that makes a cubic hug a circular arc of `piece` degrees.
  const float handle = 4.0f / 3.0f * std::tan(glm::radians(piece) / 4.0f) * radius;
  for (int i = 1; i <= pieces; ++i) {
    const float h0 = startHeading + sign * piece * static_cast<float>(i - 1);
    const float h1 = startHeading + sign * piece * static_cast<float>(i);
    const Vec3 p0 = EndPoint();
    // Computed from the centre each time, so the pieces do not drift off the circle.
    const Vec3 p1 = centre - HeadingRight(h1) * (sign * radius);
    // Both controls lie on the circle's tangents at the piece's ends, so pieces meet without a
    // kink.
    AddSegment(p0 + HeadingForward(h0) * handle, p1 - HeadingForward(h1) * handle, p1);
  }
  heading_ = startHeading + sign * degrees;
  return *this;
}

BezierCurve PathBuilder::Build() const {
  // Under four points means only the start is there. FromAnchors accepts that quietly, where
  // FromControlPoints would log an error.
  if (points_.size() < 4) return BezierCurve::FromAnchors(points_);
  return BezierCurve::FromControlPoints(points_);
}

}  // namespace engine
