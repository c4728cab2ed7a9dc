#pragma once
#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

// A cubic Bézier spline in one space (for a path, its object's local space): anchor, control,
// control, anchor, ... so 3n + 1 points make n segments.
//
// Its arc-length table is built once, when the curve is made: every query by distance is then a
// binary search in the table and a few Newton steps on one segment, exact to well under 1e-3
// of a unit on a path of hundreds of units, and allocates nothing. Arithmetic inside is double;
// the points are stored as given.
class BezierCurve {
 public:
  // A curve of one point at the origin, of length 0.
  BezierCurve();

  // Explicit points, 3n + 1 of them (n >= 1). Points after the last whole segment are dropped,
  // and fewer than four give a curve of one point (the first, or the origin), each with an error
  // in the log: a half-made path must not crash a level.
  static BezierCurve FromControlPoints(std::vector<Vec3> points);
  // A smooth curve through `anchors`. Each inner anchor's controls lie on the line through its
  // neighbours, a third of the way to each; the end anchors aim at their neighbour, levelled
  // onto the XZ plane when `levelEnds` is set (the game's road pieces chain end to end, so they
  // start and end level). One anchor gives a curve of one point.
  static BezierCurve FromAnchors(std::span<const Vec3> anchors, bool levelEnds = true);

  const std::vector<Vec3>& ControlPoints() const { return points_; }
  int SegmentCount() const { return static_cast<int>(points_.size() / 3); }
  float Length() const { return static_cast<float>(length_); }
  Vec3 StartPoint() const { return points_.front(); }
  Vec3 EndPoint() const { return points_.back(); }

  // Queries at a distance along the curve, clamped to [0, Length()].
  Vec3 PointAtDistance(float distance) const;
  // The unit direction of travel. Where a control point sits on its anchor (no speed there) it
  // is the direction the curve leaves in; zero only for a curve of one point.
  Vec3 TangentAtDistance(float distance) const;
  // The distance along the curve of its point nearest to `point`. The curve remembers its last
  // few answers: the same point again is answered at once, and a new one starts its search from
  // the chord of the remembered point nearest to it (a runner moves little between frames).
  // Neither changes an answer: the search still proves its chord the nearest of all.
  float ClosestDistance(Vec3 point) const;

 private:
  // One entry of the arc-length table: the curve parameter u (segment index + t) and the
  // distance from the start there. Entries k and k + 1 always lie on one segment.
  struct Sample {
    double u;
    double distance;
    glm::dvec3 point;
  };
  struct Location {
    int segment;
    double t;
  };

  explicit BezierCurve(std::vector<Vec3> points);
  void BuildTable();
  glm::dvec3 Point(int segment, double t) const;
  glm::dvec3 Derivative(int segment, double t) const;
  double Speed(int segment, double t) const { return glm::length(Derivative(segment, t)); }
  // Arc length from t0 to t1 on one segment (Gauss-Legendre, five points).
  double ArcLength(int segment, double t0, double t1) const;
  Location Locate(double distance) const;
  // The segment and [t0, t1] of table interval k.
  Location IntervalStart(size_t k, double& t1) const;

  // Per segment, the box around its control points (the curve lies inside it) and the index of
  // its first table interval: a closest-point query skips every segment whose box lies farther
  // than the best chord found so far.
  struct SegmentBox {
    glm::dvec3 min;
    glm::dvec3 max;
    size_t firstInterval;
    size_t endInterval;
    size_t firstBlock = 0;
    size_t endBlock = 0;
  };
  // A run of consecutive table intervals of one segment with the box around their ends (their
  // chords lie inside it): inside a segment that is searched, a block farther than the best chord
  // so far is skipped whole.
  struct ChordBlock {
    glm::dvec3 min;
    glm::dvec3 max;
    size_t firstInterval;
    size_t endInterval;
  };

  // The closest-point query in its two steps: the table interval whose chord passes nearest,
  // then the nearest point of the curve inside one interval.
  // `hint` is a chord to start from (one of a point nearby), or kNoHint.
  static constexpr size_t kNoHint = static_cast<size_t>(-1);
  size_t NearestChord(const glm::dvec3& p, size_t hint) const;
  struct IntervalNearest {
    double distanceSquared;
    double distance;  // along the curve
    int edge;         // -1: the interval's start won, +1: its end, 0: a point inside it
  };
  IntervalNearest NearestInInterval(size_t k, const glm::dvec3& p) const;

  // The last answers of ClosestDistance: a pure function of the point on an immutable curve, so
  // remembering them cannot change one.
  struct RememberedQuery {
    glm::dvec3 point;
    size_t chord;
    float distance;
  };
  static constexpr size_t kRemembered = 8;
  const RememberedQuery* Remembered(const glm::dvec3& p, size_t& nearestChord) const;

  std::vector<Vec3> points_;
  std::vector<glm::dvec3> controls_;  // the points in double, as the arithmetic uses them
  std::vector<Sample> table_;
  std::vector<SegmentBox> boxes_;
  std::vector<ChordBlock> blocks_;
  double length_ = 0.0;
  mutable RememberedQuery remembered_[kRemembered] = {};
  mutable size_t rememberedCount_ = 0;
  mutable size_t rememberedNext_ = 0;
};

}  // namespace engine
