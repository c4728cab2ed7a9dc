#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/path/BezierCurve.h"
#include "platform/path/Turn.h"

namespace engine {

// Authors a curve piece by piece, each piece starting where the last one ended and heading
// the way it left off, as road segments are drawn: straights, level arcs and ramps.
//
//   BezierCurve bend = PathBuilder().Straight(10).Arc(20, 90, Turn::Right).Straight(10).Build();
//
// The heading is a yaw in degrees about +Y, 0 looking down +Z, growing towards +X. Pieces
// join with matching positions; a ramp's slope meets its neighbours with a kink, as a real
// ramp does. A piece of no size (a length, radius or angle of 0 or less) adds nothing and
// logs a warning.
class PathBuilder {
 public:
  explicit PathBuilder(Vec3 start = Vec3(0.0f), float headingDegrees = 0.0f);

  // A level straight of `length` along the heading.
  PathBuilder& Straight(float length);
  // A level circular arc of `radius` through `degrees`, bending left or right; the heading
  // turns by `degrees`. Split into pieces of at most 30 degrees, each a cubic within 4e-7 of
  // the radius from the true circle.
  PathBuilder& Arc(float radius, float degrees, Turn turn);
  // A straight rising by `rise` (negative: falling) over `length` measured level along the
  // heading. The heading stays level, so a level piece after it continues at the new height.
  PathBuilder& Ramp(float length, float rise);

  Vec3 EndPoint() const { return points_.back(); }
  float HeadingDegrees() const { return heading_; }
  BezierCurve Build() const;

 private:
  Vec3 Ahead() const;
  void AddSegment(Vec3 control1, Vec3 control2, Vec3 end);

  std::vector<Vec3> points_;
  float heading_;
};

}  // namespace engine
