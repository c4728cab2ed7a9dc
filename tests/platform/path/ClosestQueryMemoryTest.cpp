// A curve remembers its last closest-point answers and starts each new search from the chord of
// the remembered point nearest to the new one. The answers must be exactly those of a curve with
// no memory: every query below goes to one long-lived curve and to a fresh copy built from the
// same control points, and the two must agree to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/path/BezierCurve.h"
#include "platform/path/PathBuilder.h"

using namespace engine;

namespace {

float Cold(const BezierCurve& curve, Vec3 p) {
  return BezierCurve::FromControlPoints(curve.ControlPoints()).ClosestDistance(p);
}

bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Walk {
  const char* what;
  BezierCurve curve;
  std::vector<Vec3> points;  // queried in this order
};

// A runner's frames: small steps along the curve, a little off to the side.
std::vector<Vec3> Along(const BezierCurve& c, float from, float to, float step, Vec3 off) {
  std::vector<Vec3> out;
  for (float d = from; step > 0.0f ? d <= to : d >= to; d += step) out.push_back(c.PointAtDistance(d) + off);
  return out;
}

std::vector<Vec3> Join(std::vector<std::vector<Vec3>> parts) {
  std::vector<Vec3> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

TEST(ClosestQueryMemory, AnswersAreThoseOfACurveWithoutMemory) {
  const BezierCurve road = PathBuilder().Straight(20).Arc(15, 90, Turn::Left).Straight(10).Arc(15, 60, Turn::Right).Build();
  // Out, round a tight turn and back alongside itself: the two legs lie 4 units apart.
  const BezierCurve hairpin = PathBuilder().Straight(30).Arc(2, 180, Turn::Right).Straight(30).Build();
  // A loop that comes back across its own start.
  const BezierCurve loop = PathBuilder().Straight(10).Arc(8, 330, Turn::Left).Straight(10).Build();
  const BezierCurve straight = PathBuilder().Straight(40).Build();

  const Walk walks[] = {
      {"a runner along the road", road, Along(road, 0.0f, road.Length(), 0.13f, Vec3(0.4f, 0.3f, 0.0f))},
      {"a runner going backwards", road, Along(road, road.Length(), 0.0f, -0.21f, Vec3(-1.0f, 0.0f, 0.5f))},
      {"the same point again and again", road, std::vector<Vec3>(5, road.PointAtDistance(17.0f) + Vec3(2.0f, 0.0f, 0.0f))},
      {"a point that jumps end to end and back", road,
       Join({Along(road, 0.0f, 3.0f, 0.5f, Vec3(0.0f)), {road.EndPoint(), road.StartPoint(), road.PointAtDistance(40.0f)},
             Along(road, road.Length() - 2.0f, road.Length(), 0.5f, Vec3(0.0f))})},
      {"past both ends", road,
       {road.StartPoint() + Vec3(0, 0, -5), road.EndPoint() + Vec3(3, 0, 3), road.StartPoint() + Vec3(0, 0, -0.01f),
        road.StartPoint() + Vec3(0, 0, -50), road.EndPoint() + Vec3(100, 0, 100), road.EndPoint()}},
      {"down one leg of a hairpin, then across to the other", hairpin,
       Join({Along(hairpin, 0.0f, 30.0f, 0.25f, Vec3(1.9f, 0.0f, 0.0f)),
             {Vec3(2.0f, 0.0f, 20.0f), Vec3(2.1f, 0.0f, 20.0f), Vec3(1.99f, 0.0f, 10.0f), Vec3(2.01f, 0.0f, 10.0f)}})},
      {"the middle between the hairpin's legs, where both are as near", hairpin,
       {Vec3(2.0f, 0.0f, 5.0f), Vec3(2.0f, 0.0f, 15.0f), Vec3(2.0f, 0.0f, 25.0f), Vec3(2.0f, 1.0f, 15.0f)}},
      {"round a loop and over its own start", loop, Along(loop, 0.0f, loop.Length(), 0.3f, Vec3(0.0f, 0.5f, 0.0f))},
      {"runners taking turns on one road", road,
       [&] {
         std::vector<Vec3> out;
         for (float d = 0.0f; d < 30.0f; d += 0.2f)
           for (float lane : {-1.5f, 0.0f, 1.5f}) out.push_back(road.PointAtDistance(d + lane) + Vec3(lane, 0.0f, 0.0f));
         return out;
       }()},
      {"a straight queried beside chord ends", straight,
       {Vec3(1, 0, 0.25f), Vec3(1, 0, 0.5f), Vec3(-1, 0, 0.5f), Vec3(0, 0, 39.75f), Vec3(0, 0, 40.25f), Vec3(0, 0, 20.125f)}},
  };
  for (const Walk& walk : walks) {
    const BezierCurve curve = walk.curve;
    for (size_t i = 0; i < walk.points.size(); ++i) {
      const Vec3 p = walk.points[i];
      const float warm = curve.ClosestDistance(p);
      const float cold = Cold(walk.curve, p);
      EXPECT_TRUE(Same(warm, cold)) << walk.what << ", query " << i << ": " << warm << " against " << cold;
    }
  }
}

TEST(ClosestQueryMemory, ACopiedOrRebuiltCurveAnswersForItsOwnPoints) {
  // The memory belongs to the curve it was made on: a curve assigned over another answers for
  // the new points, not from what the old one remembered.
  BezierCurve a = PathBuilder().Straight(10).Build();
  const Vec3 p(0.0f, 0.0f, 5.0f);
  EXPECT_FLOAT_EQ(a.ClosestDistance(p), 5.0f);
  a = PathBuilder(Vec3(0.0f, 0.0f, 3.0f)).Straight(10).Build();
  EXPECT_FLOAT_EQ(a.ClosestDistance(p), 2.0f);
}
