#include "platform/path/BezierCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Table entries per unit of control-polygon length, and the bounds per segment. Queries refine
// inside an interval, so the table only has to be dense enough for the closest-point search to
// start in the right interval.
constexpr double kSamplesPerUnit = 4.0;
constexpr int kMinSamplesPerSegment = 16;
constexpr int kMaxSamplesPerSegment = 4096;
// Table intervals per chord block.
constexpr size_t kChordsPerBlock = 16;

// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double kGaussX[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
constexpr double kGaussW[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891, 0.2369268850561891};

glm::dvec3 D(Vec3 v) { return glm::dvec3(v); }

double DistanceToChordSquared(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b) {
  const glm::dvec3 ab = b - a;
  const double len2 = glm::dot(ab, ab);
  const double s = len2 > 0.0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  const glm::dvec3 q = a + ab * s - p;
  return glm::dot(q, q);
}

}  // namespace

BezierCurve::BezierCurve() : BezierCurve(std::vector<Vec3>{Vec3(0.0f)}) {}

BezierCurve::BezierCurve(std::vector<Vec3> points) : points_(std::move(points)) {
  if (points_.empty()) points_.push_back(Vec3(0.0f));
  BuildTable();
}

BezierCurve BezierCurve::FromControlPoints(std::vector<Vec3> points) {
  if (points.size() < 4) {
    LogError("Bezier path: {} control points cannot make a segment (anchor, control, control, anchor); the path is one point",
             points.size());
    if (points.size() > 1) points.erase(points.begin() + 1, points.end());
    return BezierCurve(std::move(points));
  }
  const size_t whole = (points.size() - 1) / 3 * 3 + 1;
  if (whole != points.size()) {
    LogError("Bezier path: {} control points is not 3n + 1; the last {} are dropped", points.size(), points.size() - whole);
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(whole), points.end());
  }
  return BezierCurve(std::move(points));
}

BezierCurve BezierCurve::FromAnchors(std::span<const Vec3> anchors, bool levelEnds) {
  if (anchors.size() < 2) return BezierCurve(std::vector<Vec3>(anchors.begin(), anchors.end()));
  const size_t n = anchors.size();
  // The direction an end anchor leaves in: towards its neighbour, level if asked and possible.
  auto endDirection = [levelEnds](Vec3 toNeighbour) {
    if (levelEnds) {
      const Vec3 level = SafeNormalize(Vec3(toNeighbour.x, 0.0f, toNeighbour.z));
      if (level != Vec3(0.0f)) return level;
    }
    return SafeNormalize(toNeighbour);
  };
  std::vector<Vec3> points;
  points.reserve(3 * (n - 1) + 1);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 a = anchors[i];
    Vec3 dir;
    if (i == 0) dir = endDirection(anchors[1] - a);
    else if (i == n - 1) dir = endDirection(a - anchors[n - 2]);
    else dir = SafeNormalize(anchors[i + 1] - anchors[i - 1]);
    if (i > 0) points.push_back(a - dir * (glm::length(a - anchors[i - 1]) / 3.0f));
    points.push_back(a);
    if (i < n - 1) points.push_back(a + dir * (glm::length(anchors[i + 1] - a) / 3.0f));
  }
  return BezierCurve(std::move(points));
}

glm::dvec3 BezierCurve::Point(int segment, double t) const {
  const glm::dvec3* c = controls_.data() + static_cast<size_t>(segment) * 3;
  const double s = 1.0 - t;
  return c[0] * (s * s * s) + c[1] * (3.0 * s * s * t) + c[2] * (3.0 * s * t * t) + c[3] * (t * t * t);
}

glm::dvec3 BezierCurve::Derivative(int segment, double t) const {
  const glm::dvec3* c = controls_.data() + static_cast<size_t>(segment) * 3;
  const double s = 1.0 - t;
  return (c[1] - c[0]) * (3.0 * s * s) + (c[2] - c[1]) * (6.0 * s * t) + (c[3] - c[2]) * (3.0 * t * t);
}

double BezierCurve::ArcLength(int segment, double t0, double t1) const {
  const double half = 0.5 * (t1 - t0);
  const double mid = 0.5 * (t1 + t0);
  double sum = 0.0;
  for (int i = 0; i < 5; ++i) sum += kGaussW[i] * Speed(segment, mid + half * kGaussX[i]);
  return sum * half;
}

void BezierCurve::BuildTable() {
  controls_.assign(points_.begin(), points_.end());
  rememberedCount_ = 0;
  rememberedNext_ = 0;
  table_.clear();
  length_ = 0.0;
  const int segments = SegmentCount();
  table_.push_back({0.0, 0.0, D(points_.front())});
  boxes_.clear();
  blocks_.clear();
  for (int s = 0; s < segments; ++s) {
    const size_t i = static_cast<size_t>(s) * 3;
    SegmentBox box{D(points_[i]), D(points_[i]), table_.size() - 1, 0};
    for (size_t c = 1; c < 4; ++c) {
      box.min = glm::min(box.min, D(points_[i + c]));
      box.max = glm::max(box.max, D(points_[i + c]));
    }
    const double polygon = glm::length(D(points_[i + 1]) - D(points_[i])) + glm::length(D(points_[i + 2]) - D(points_[i + 1])) +
                           glm::length(D(points_[i + 3]) - D(points_[i + 2]));
    const int m = std::clamp(static_cast<int>(std::ceil(polygon * kSamplesPerUnit)), kMinSamplesPerSegment, kMaxSamplesPerSegment);
    for (int j = 1; j <= m; ++j) {
      const double t0 = static_cast<double>(j - 1) / m;
      const double t1 = static_cast<double>(j) / m;
      length_ += ArcLength(s, t0, t1);
      table_.push_back({s + t1, length_, Point(s, t1)});
    }
    box.endInterval = table_.size() - 1;
    box.firstBlock = blocks_.size();
    for (size_t first = box.firstInterval; first < box.endInterval; first += kChordsPerBlock) {
      ChordBlock block{table_[first].point, table_[first].point, first, std::min(first + kChordsPerBlock, box.endInterval)};
      for (size_t k = first + 1; k <= block.endInterval; ++k) {
        block.min = glm::min(block.min, table_[k].point);
        block.max = glm::max(block.max, table_[k].point);
      }
      blocks_.push_back(block);
    }
    box.endBlock = blocks_.size();
    boxes_.push_back(box);
  }
}

BezierCurve::Location BezierCurve::IntervalStart(size_t k, double& t1) const {
  const int segment = std::min(static_cast<int>(table_[k].u), SegmentCount() - 1);
  t1 = table_[k + 1].u - segment;
  return {segment, table_[k].u - segment};
}

BezierCurve::Location BezierCurve::Locate(double distance) const {
  if (table_.size() < 2) return {0, 0.0};
  distance = std::clamp(distance, 0.0, length_);
  // The last entry whose distance is at or below `distance`, kept off the final entry.
  auto it = std::upper_bound(table_.begin(), table_.end(), distance, [](double d, const Sample& s) { return d < s.distance; });
  size_t k = static_cast<size_t>(std::max<std::ptrdiff_t>(0, (it - table_.begin()) - 1));
  k = std::min(k, table_.size() - 2);
  double t1 = 0.0;
  const Location start = IntervalStart(k, t1);
  const double t0 = start.t;
  const double target = distance - table_[k].distance;
  const double span = table_[k + 1].distance - table_[k].distance;
  if (span <= 0.0) return start;
  // Newton on "arc length from t0 to t = target", from the linear guess; kept inside the
  // interval, where the length grows monotonically.
  double t = t0 + (t1 - t0) * (target / span);
  for (int iteration = 0; iteration < 6; ++iteration) {
    const double speed = Speed(start.segment, t);
    if (speed <= 1e-12) break;
    const double step = (ArcLength(start.segment, t0, t) - target) / speed;
    t = std::clamp(t - step, t0, t1);
    if (std::abs(step) < 1e-12) break;
  }
  return {start.segment, t};
}

Vec3 BezierCurve::PointAtDistance(float distance) const {
  if (SegmentCount() == 0) return points_.front();
  const Location at = Locate(distance);
  return Vec3(Point(at.segment, at.t));
}

Vec3 BezierCurve::TangentAtDistance(float distance) const {
  if (SegmentCount() == 0) return Vec3(0.0f);
  const Location at = Locate(distance);
  glm::dvec3 d = Derivative(at.segment, at.t);
  if (glm::length(d) < 1e-9) {
    // A control point on its anchor: no speed at the very end, so look just inside.
    d = Derivative(at.segment, at.t < 0.5 ? at.t + 1e-4 : at.t - 1e-4);
    if (glm::length(d) < 1e-9) {
      const size_t i = static_cast<size_t>(at.segment) * 3;
      d = D(points_[i + 3]) - D(points_[i]);
    }
  }
  return SafeNormalize(Vec3(d));
}

float BezierCurve::ClosestDistance(Vec3 point) const {
  if (table_.size() < 2) return 0.0f;
  const glm::dvec3 p = D(point);
  size_t hint = kNoHint;
  if (const RememberedQuery* same = Remembered(p, hint)) return same->distance;
  // The curve's nearest point lies in the nearest chord's interval or a neighbour: the
  // neighbour on the side where the search ended at the interval's edge, if it did.
  const size_t best = NearestChord(p, hint);
  IntervalNearest nearest = NearestInInterval(best, p);
  const int edge = nearest.edge;
  size_t neighbour = best;
  if (edge < 0 && best > 0) neighbour = best - 1;
  if (edge > 0 && best + 2 < table_.size()) neighbour = best + 1;
  if (neighbour != best) {
    const IntervalNearest other = NearestInInterval(neighbour, p);
    if (other.distanceSquared < nearest.distanceSquared) nearest = other;
  }
  const float distance = static_cast<float>(std::clamp(nearest.distance, 0.0, length_));
  remembered_[rememberedNext_] = {p, best, distance};
  rememberedNext_ = (rememberedNext_ + 1) % kRemembered;
  rememberedCount_ = std::min(rememberedCount_ + 1, kRemembered);
  return distance;
}

const BezierCurve::RememberedQuery* BezierCurve::Remembered(const glm::dvec3& p, size_t& nearestChord) const {
  double nearest = -1.0;
  for (size_t i = 0; i < rememberedCount_; ++i) {
    const RememberedQuery& r = remembered_[i];
    if (r.point == p) return &r;
    const glm::dvec3 d = r.point - p;
    const double d2 = glm::dot(d, d);
    if (nearest < 0.0 || d2 < nearest) {
      nearest = d2;
      nearestChord = r.chord;
    }
  }
  return nullptr;
}

size_t BezierCurve::NearestChord(const glm::dvec3& p, size_t hint) const {
  // Chords lie inside their segment's box, so once the segment with the nearest box has given a
  // best chord, only segments whose box is nearer than that chord can hold a nearer one.
  auto boxDistance = [&p](const auto& box) {
    const glm::dvec3 outside = glm::max(glm::max(box.min - p, p - box.max), glm::dvec3(0.0));
    return glm::dot(outside, outside);
  };
  size_t best = 0;
  double bestChord = -1.0;
  // The nearest chord, the first of equals: whatever the order chords are looked at in.
  auto consider = [&](size_t k) {
    const double d2 = DistanceToChordSquared(p, table_[k].point, table_[k + 1].point);
    if (bestChord < 0.0 || d2 < bestChord || (d2 == bestChord && k < best)) {
      bestChord = d2;
      best = k;
    }
  };
  // A box is never farther than a chord inside it; the margin keeps rounding from skipping one
  // that holds a chord as near as the best.
  auto mayHoldBest = [&](const auto& box) { return bestChord < 0.0 || boxDistance(box) <= bestChord * (1.0 + 1e-9) + 1e-18; };
  auto scan = [&](const SegmentBox& box) {
    for (size_t b = box.firstBlock; b < box.endBlock; ++b) {
      const ChordBlock& block = blocks_[b];
      if (!mayHoldBest(block)) continue;
      for (size_t k = block.firstInterval; k < block.endInterval; ++k) consider(k);
    }
  };
  const size_t chords = table_.size() - 1;
  if (hint < chords) {
    // Warm: the hint and its neighbours give a bound near the answer at once, so almost every
    // box and block is skipped; every one that could hold a chord as near is still searched.
    for (size_t k = hint > 0 ? hint - 1 : 0; k <= std::min(hint + 1, chords - 1); ++k) consider(k);
    for (const SegmentBox& box : boxes_)
      if (mayHoldBest(box)) scan(box);
    return best;
  }
  size_t nearestBox = 0;
  for (size_t s = 1; s < boxes_.size(); ++s)
    if (boxDistance(boxes_[s]) < boxDistance(boxes_[nearestBox])) nearestBox = s;
  if (!boxes_.empty()) scan(boxes_[nearestBox]);
  for (size_t s = 0; s < boxes_.size(); ++s)
    if (s != nearestBox && boxDistance(boxes_[s]) <= bestChord) scan(boxes_[s]);
  return best;
}

BezierCurve::IntervalNearest BezierCurve::NearestInInterval(size_t k, const glm::dvec3& p) const {
  // A golden-section search: squared distance is unimodal over so short a piece.
  constexpr double kInvPhi = 0.6180339887498949;
  double t1 = 0.0;
  const Location start = IntervalStart(k, t1);
  double lo = start.t;
  double hi = t1;
  auto d2At = [&](double t) {
    const glm::dvec3 q = Point(start.segment, t) - p;
    return glm::dot(q, q);
  };
  double a = hi - (hi - lo) * kInvPhi;
  double b = lo + (hi - lo) * kInvPhi;
  double fa = d2At(a);
  double fb = d2At(b);
  // A table interval is at most a quarter unit long: 30 steps narrow it to 1e-7 units, finer
  // than a float distance along a road of any length.
  for (int iteration = 0; iteration < 30; ++iteration) {
    if (fa < fb) {
      hi = b;
      b = a;
      fb = fa;
      a = hi - (hi - lo) * kInvPhi;
      fa = d2At(a);
    } else {
      lo = a;
      a = b;
      fa = fb;
      b = lo + (hi - lo) * kInvPhi;
      fb = d2At(b);
    }
  }
  // The ends of the interval too: the search converges towards an end but never reaches it.
  double t = 0.5 * (lo + hi);
  double d2 = d2At(t);
  int edge = 0;
  for (int side : {-1, 1}) {
    const double e2 = d2At(side < 0 ? start.t : t1);
    if (e2 < d2) {
      d2 = e2;
      t = side < 0 ? start.t : t1;
      edge = side;
    }
  }
  if (hi - lo < 1e-6 * (t1 - start.t) && (lo - start.t) < 1e-6 * (t1 - start.t) && edge == 0) edge = -1;
  if (hi - lo < 1e-6 * (t1 - start.t) && (t1 - hi) < 1e-6 * (t1 - start.t) && edge == 0) edge = 1;
  return {d2, table_[k].distance + ArcLength(start.segment, start.t, t), edge};
}

}  // namespace engine
