/*
 * Tests the distance-based queries of a path attached to a scene object: points, directions,
 * rotations, closest distances and evenly spaced samples. Each expected value comes by another
 * route than the query under test, such as circle geometry, an unplaced copy of the same curve or
 * a freshly inverted transform. Points go in and come out in world space, while distances are
 * measured along the curve in its own local units. Degenerate curves and heap use during queries
 * are covered as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/math/Rotation.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/platform/path/PathFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace pathtest;
using testsupport::AllocationCounter;

namespace {

constexpr float kExact = 1e-3f;
constexpr float kPi = std::numbers::pi_v<float>;

// Compares by the length of the difference, so one tolerance bounds the whole vector and not each
// axis apart. The value in at only labels the failure message.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what, float at) {
  EXPECT_LE(glm::length(actual - expected), tolerance)
      << what << " at " << at << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

// An S-bend with uneven control points: speed along it is far from constant, so a table that
// mixed up the curve parameter with distance would show.
BezierCurve SBend() {
  // Seven points make two cubic segments that share (20, 0, 40). The handles on either side of it,
  // (5, 0, 32) and (35, 0, 48), both lie (15, 0, 8) away in opposite directions, so the tangent
  // runs through the joint without a corner.
  return BezierCurve::FromControlPoints({Vec3(0, 0, 0), Vec3(0, 0, 30), Vec3(5, 0, 32), Vec3(20, 0, 40), Vec3(35, 0, 48),
                                         Vec3(40, 2, 50), Vec3(40, 2, 80)});
}

}  // namespace

TEST(BezierPath, AStraightOf100UnitsIsExact) {
  PathFixture f(Straight100());
  EXPECT_NEAR(f.path->Length(), 100.0f, kExact);
  for (float d : {0.0f, 0.001f, 12.345f, 50.0f, 99.999f, 100.0f}) {
    ExpectNear(f.path->GetPointAtDistance(d, EndOfPathInstruction::Stop), Vec3(0, 0, d), kExact, "point", d);
    ExpectNear(f.path->GetDirectionAtDistance(d, EndOfPathInstruction::Stop), Vec3(0, 0, 1), 1e-5f, "direction", d);
  }
}

TEST(BezierPath, CircleArcsOf100UnitsAreExactLeftAndRight) {
  struct ArcCase {
    float degrees;
    Turn turn;
  };
  for (const ArcCase c : {ArcCase{90.0f, Turn::Right}, ArcCase{180.0f, Turn::Left}, ArcCase{360.0f, Turn::Right}}) {
    // Arc length is radius times angle in radians, so this radius makes each arc 100 units long
    // whatever its angle. For 90 degrees it is about 63.66.
    const float radius = 100.0f / glm::radians(c.degrees);
    PathFixture f(PathBuilder().Arc(radius, c.degrees, c.turn).Build());
    EXPECT_NEAR(f.path->Length(), 100.0f, kExact) << c.degrees << " degrees";
    const float side = c.turn == Turn::Right ? 1.0f : -1.0f;  // the centre is at (side * radius, 0, 0)
    for (float d : {0.0f, 7.0f, 33.3f, 50.0f, 81.25f, 100.0f}) {
      const float a = d / radius;
      // The arc starts at the origin heading along +z and bends towards side. For the 180 degree
      // left turn the radius is about 31.83, so d = 50 gives a quarter turn and the point (-31.83,
      // 0, 31.83).
      const Vec3 expected(side * (radius - radius * std::cos(a)), 0.0f, radius * std::sin(a));
      ExpectNear(f.path->GetPointAtDistance(d, EndOfPathInstruction::Stop), expected, kExact, "arc point", d);
      ExpectNear(f.path->GetDirectionAtDistance(d, EndOfPathInstruction::Stop), Vec3(side * std::sin(a), 0.0f, std::cos(a)),
                 1e-4f, "arc direction", d);
    }
  }
}

TEST(BezierPath, ClosestDistanceToPointsOffAnArc) {
  const float radius = 200.0f / kPi;  // 90 degrees = 100 units
  PathFixture f(PathBuilder().Arc(radius, 90.0f, Turn::Right).Build());
  const Vec3 centre(radius, 0.0f, 0.0f);
  for (float d : {0.5f, 20.0f, 50.0f, 73.0f, 99.5f}) {
    const float a = d / radius;
    // Unit vector from the centre to the arc point at d. At d = 0 it is (-1, 0, 0), which leads
    // from the centre back to the origin.
    const Vec3 outward(-std::cos(a), 0.0f, std::sin(a));
    for (float offset : {-4.0f, 3.0f, 0.0f}) {
      // Moving along the radius or straight up out of the arc's plane leaves the nearest arc point
      // the same, so d must come back for each offset. The offsets stay far below the radius of
      // about 63.66, so the point never crosses the centre.
      const Vec3 off = centre + outward * (radius + offset) + Vec3(0.0f, 1.5f, 0.0f);
      EXPECT_NEAR(f.path->GetClosestDistanceAlongPath(off), d, kExact) << "d " << d << " offset " << offset;
    }
  }
  // Beyond the ends the nearest point is the end itself.
  EXPECT_NEAR(f.path->GetClosestDistanceAlongPath(Vec3(0.0f, 0.0f, -10.0f)), 0.0f, kExact);
  // The arc ends at (radius, 0, radius) heading along +x, and this point lies 10 units further on
  // and 2 to the side.
  EXPECT_NEAR(f.path->GetClosestDistanceAlongPath(Vec3(radius + 10.0f, 0.0f, radius + 2.0f)), 100.0f, kExact);
}

TEST(BezierPath, DistanceIsArcLengthOnAnUnevenCurve) {
  PathFixture f(SBend());
  const float length = f.path->Length();
  ASSERT_GT(length, 80.0f);
  // Successive points a small step apart are that step apart, whatever the control spacing.
  const float step = 0.05f;
  // The chord is slightly shorter than the arc it spans, but over 0.05 units the gap stays well
  // inside the tolerance. That lets a straight-line length stand in for distance along the curve.
  for (float d = 0.0f; d + step <= length; d += 3.7f) {
    const float chord = glm::length(f.path->GetPointAtDistance(d + step, EndOfPathInstruction::Stop) -
                                    f.path->GetPointAtDistance(d, EndOfPathInstruction::Stop));
    EXPECT_NEAR(chord, step, 1e-4f) << "at " << d;
  }
  // A point pushed off the curve sideways comes back to its distance.
  for (float d = 1.0f; d < length - 1.0f; d += 6.1f) {
    const Vec3 p = f.path->GetPointAtDistance(d, EndOfPathInstruction::Stop);
    // The push has to be at right angles to the tangent, or the nearest point would slide along
    // the curve. It must also stay smaller than the bend radius on the inner side, and the loop
    // keeps 1 unit away from both ends, where the answer would be clamped.
    const Vec3 side = Right(f.path->GetRotationAtDistance(d, EndOfPathInstruction::Stop));
    EXPECT_NEAR(f.path->GetClosestDistanceAlongPath(p + side * 1.5f), d, kExact) << "at " << d;
    EXPECT_NEAR(f.path->GetClosestDistanceAlongPath(p), d, kExact) << "on the curve at " << d;
  }
}

TEST(BezierPath, TheRotationFacesTheTangentWithThePathsUp) {
  PathFixture f(PathBuilder().Straight(10.0f).Ramp(20.0f, 5.0f).Arc(15.0f, 120.0f, Turn::Left).Build());
  for (float d = 0.0f; d <= f.path->Length(); d += 2.5f) {
    const Quat r = f.path->GetRotationAtDistance(d, EndOfPathInstruction::Stop);
    const Vec3 dir = f.path->GetDirectionAtDistance(d, EndOfPathInstruction::Stop);
    ExpectNear(Forward(r), dir, 1e-4f, "forward", d);
    EXPECT_NEAR(Right(r).y, 0.0f, 1e-4f) << "no roll on a level-up path, at " << d;
    EXPECT_GT(Up(r).y, 0.0f) << d;
  }
  // On the ramp the rotation pitches up with the slope.
  const Vec3 rampForward = Forward(f.path->GetRotationAtDistance(20.0f, EndOfPathInstruction::Stop));
  // Distance 20 lies 10 units into the ramp, which follows the straight of 10. The ramp rises 5
  // over a run of 20, so its slope length is sqrt(400 + 25) and the forward vector's y is about
  // 0.243.
  EXPECT_NEAR(rampForward.y, 5.0f / std::sqrt(425.0f), 1e-4f);

  // A banked up turns the rotation about the tangent.
  f.path->SetCurve(Straight100());
  // This up is not unit length, but it is already perpendicular to the +z tangent. The rotation's
  // up must therefore be the same vector normalised, with no part of it removed.
  f.path->localUp = Vec3(1.0f, 1.0f, 0.0f);
  const Quat r = f.path->GetRotationAtDistance(40.0f);
  ExpectNear(Forward(r), Vec3(0, 0, 1), 1e-5f, "banked forward", 40.0f);
  ExpectNear(Up(r), glm::normalize(Vec3(1, 1, 0)), 1e-5f, "banked up", 40.0f);
}

TEST(BezierPath, AMovedAndTurnedPathObjectMovesEveryAnswer) {
  // The same curve unplaced is the reference: its answers are the path's in local space.
  const BezierCurve reference = SBend();
  PathFixture f(SBend());
  GameObject* segment = f.scene.CreateObject("Segment");
  f.object->SetParent(segment, false);
  // This offset is relative to the segment, which is itself moved and turned on the next line, so
  // each answer has to pass through both transforms.
  f.object->GetTransform().SetLocalPosition(Vec3(0.0f, 0.5f, 2.0f));
  segment->GetTransform().SetPositionAndRotation(Vec3(120.0f, 3.0f, -40.0f), EulerRotation(Vec3(0.0f, 135.0f, 0.0f)));
  const Transform& t = f.object->GetTransform();
  const Quat turn = t.Rotation();
  // Exact equality is fair here: both lengths come from the same control points, and placing the
  // object must not change a length measured in local units.
  EXPECT_EQ(f.path->Length(), reference.Length());
  for (float d : {0.0f, 11.0f, 40.0f, 66.6f, reference.Length()}) {
    const Vec3 local = reference.PointAtDistance(d);
    const Vec3 tangent = reference.TangentAtDistance(d);
    ExpectNear(f.path->GetPointAtDistance(d, EndOfPathInstruction::Stop), t.TransformPoint(local), 1e-4f, "point", d);
    ExpectNear(f.path->GetDirectionAtDistance(d, EndOfPathInstruction::Stop), turn * tangent, 1e-5f, "direction", d);
    const Quat expected = turn * FacingRotation(tangent, Vec3(0, 1, 0));
    // A quaternion and its negation are the same rotation, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_GT(std::abs(glm::dot(f.path->GetRotationAtDistance(d, EndOfPathInstruction::Stop), expected)), 0.99999f) << d;
    const Vec3 off = local + Vec3(0.0f, 2.0f, 0.0f);
    EXPECT_NEAR(f.path->GetClosestDistanceAlongPath(t.TransformPoint(off)), reference.ClosestDistance(off), kExact) << d;
  }
  // Moving it again moves the answers again: nothing is cached in world space.
  const Vec3 before = f.path->GetPointAtDistance(25.0f);
  // Only the parent moves, so the path must notice a change that was not made on its own
  // transform.
  segment->GetTransform().Translate(Vec3(0.0f, 0.0f, 10.0f));
  ExpectNear(f.path->GetPointAtDistance(25.0f), before + Vec3(0.0f, 0.0f, 10.0f), 1e-4f, "after a move", 25.0f);
}

TEST(BezierPath, TheClosestDistanceFollowsEveryMoveOfThePathOrItsParent) {
  // The path keeps the inverse of its matrix between queries; whatever moves it, the answer is
  // the one a fresh inverse gives, to the bit.
  PathFixture f(SBend());
  GameObject* segment = f.scene.CreateObject("Segment");
  f.object->SetParent(segment, false);
  const Transform& t = f.object->GetTransform();
  const Vec3 runner(3.0f, 1.0f, 30.0f);
  // The reference inverts the current transform on every call and asks the same curve, so a
  // difference can only come from the inverse the path used.
  auto fresh = [&] { return f.path->Curve().ClosestDistance(t.InverseTransformPoint(runner)); };
  // The moves add up: each one acts on the placement the earlier ones left. They reach the path's
  // matrix in different ways, through its own transform, through its parent's, through a pose set
  // by the simulation and through scale, and a stale inverse after one of them would show.
  const std::vector<std::pair<const char*, std::function<void()>>> moves = {
      {"unmoved", [] {}},
      {"the path moved", [&] { f.object->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, 4.0f)); }},
      {"the parent turned", [&] { segment->GetTransform().SetRotation(EulerRotation(Vec3(0.0f, 20.0f, 0.0f))); }},
      {"the parent moved by physics", [&] { segment->GetTransform().SetPoseFromSimulation(Vec3(1.0f, 0.0f, -6.0f), Quat(1, 0, 0, 0)); }},
      {"the path scaled", [&] { f.object->GetTransform().SetLocalScale(Vec3(2.0f)); }},
  };
  for (const auto& [what, move] : moves) {
    move();
    const float expected = fresh();
    const float got = f.path->GetClosestDistanceAlongPath(runner);
    // Comparing bytes is stricter than comparing floats, as it also tells 0.0 from -0.0. The
    // second query below runs with nothing moved in between, so it checks the answer from the kept
    // inverse.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << what << ": " << got << " against " << expected;
    EXPECT_EQ(f.path->GetClosestDistanceAlongPath(runner), got) << what << ", asked again";
  }
}

TEST(BezierPath, SmoothCurveThroughAnchorsWithLevelEnds) {
  const std::vector<Vec3> anchors = {Vec3(0, 0, 0), Vec3(5, 2, 20), Vec3(-5, 4, 40), Vec3(0, 4, 60)};
  PathFixture f(BezierCurve::FromAnchors(anchors));
  for (const Vec3& a : anchors) ExpectNear(f.path->GetClosestPointOnPath(a), a, 1e-4f, "anchor", a.z);
  // The first anchors climb from y = 0 to y = 2, so a zero y here shows that the end tangent is
  // levelled and does not simply aim at the next anchor.
  EXPECT_NEAR(f.path->GetDirectionAtDistance(0.0f).y, 0.0f, 1e-6f);
  EXPECT_NEAR(f.path->GetDirectionAtDistance(f.path->Length(), EndOfPathInstruction::Stop).y, 0.0f, 1e-6f);
  // Smooth at an inner anchor: the directions just before and after agree.
  const float atAnchor = f.path->GetClosestDistanceAlongPath(anchors[1]);
  // Unit directions with a dot product above 0.9999 are less than about 0.8 degrees apart, which
  // leaves room for the real bend over 0.02 units but not for a visible corner.
  EXPECT_GT(glm::dot(f.path->GetDirectionAtDistance(atAnchor - 0.01f), f.path->GetDirectionAtDistance(atAnchor + 0.01f)),
            0.9999f);
  // Anchors on one line make that straight line, exactly as long.
  const std::vector<Vec3> line = {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, 45), Vec3(0, 0, 100)};
  // The gaps of 10, 35 and 55 are uneven on purpose: a handle that overshot its neighbour would
  // make the curve double back and come out longer than 100.
  EXPECT_NEAR(BezierCurve::FromAnchors(line).Length(), 100.0f, kExact);
}

TEST(BezierPath, AControlPointOnItsAnchorStillGivesADirection) {
  // Both handles sit on their anchors, so the curve's derivative is zero at each end and
  // normalising it would divide by zero. The direction there has to be found another way. Along z
  // the curve is 10(3t² - 2t³), which is symmetric, so its middle is at 5.
  PathFixture f(BezierCurve::FromControlPoints({Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, 10)}));
  EXPECT_NEAR(f.path->Length(), 10.0f, kExact);
  ExpectNear(f.path->GetDirectionAtDistance(0.0f), Vec3(0, 0, 1), 1e-4f, "start", 0.0f);
  ExpectNear(f.path->GetDirectionAtDistance(10.0f, EndOfPathInstruction::Stop), Vec3(0, 0, 1), 1e-4f, "end", 10.0f);
  ExpectNear(f.path->GetPointAtDistance(5.0f), Vec3(0, 0, 5), kExact, "middle", 5.0f);
}

TEST(BezierPath, IncompleteControlPointsAreReportedAndTrimmed) {
  testsupport::LogCapture log;
  // A chain of n cubic segments needs 3n + 1 points. Five points hold one whole segment of four,
  // so the last one is dropped and the length stays 3.
  const BezierCurve trimmed = BezierCurve::FromControlPoints({Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 2), Vec3(0, 0, 3), Vec3(9, 9, 9)});
  EXPECT_EQ(trimmed.ControlPoints().size(), 4u);
  EXPECT_NEAR(trimmed.Length(), 3.0f, kExact);
  EXPECT_EQ(log.Count(spdlog::level::err), 1);

  // Without this the error from the first curve would be counted again below.
  log.Clear();
  // Two points cannot form even one segment. The error is logged once, and the path stays usable
  // as a single point at the first control point, with length 0.
  PathFixture f(BezierCurve::FromControlPoints({Vec3(1, 2, 3), Vec3(4, 5, 6)}));
  EXPECT_EQ(log.Count(spdlog::level::err), 1);
  EXPECT_EQ(f.path->Length(), 0.0f);
  f.object->GetTransform().SetRotation(EulerRotation(Vec3(0, 30, 0)));
  // Each rule has to cope with a length of 0, where wrapping 5 with a plain fmod would give NaN.
  // The point must be the first control point in world space, and the rotation the object's own,
  // as there is no tangent to face.
  for (EndOfPathInstruction rule : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
    ExpectNear(f.path->GetPointAtDistance(5.0f, rule), f.object->GetTransform().TransformPoint(Vec3(1, 2, 3)), 1e-5f, "point", 5.0f);
    EXPECT_EQ(f.path->GetClosestDistanceAlongPath(Vec3(7, 7, 7)), 0.0f);
    EXPECT_GT(std::abs(glm::dot(f.path->GetRotationAtDistance(5.0f, rule), f.object->GetTransform().Rotation())), 0.99999f);
  }
}

TEST(BezierPath, SamplesRunEvenlyFromStartToEndInEitherSpace) {
  PathFixture f(PathBuilder().Straight(30.0f).Arc(20.0f, 90.0f, Turn::Right).Build());
  // The object is moved and turned so that local and world samples differ, and mixing up the two
  // spaces would fail.
  f.object->GetTransform().SetPositionAndRotation(Vec3(3.0f, 1.0f, 4.0f), EulerRotation(Vec3(0.0f, -90.0f, 0.0f)));
  const float length = f.path->Length();
  const PathSamples local = f.path->SamplePoints(2.0f, PathSpace::Local);
  const PathSamples world = f.path->SamplePoints(2.0f, PathSpace::World);
  // The spacing asked for is an upper limit: the length is cut into the fewest equal steps that
  // respect it, plus one sample for the far end. Here the length is 30 + 10π, about 61.42, which
  // gives 31 steps, 32 samples and a real spacing of about 1.98.
  const size_t expectedCount = static_cast<size_t>(std::ceil(length / 2.0f)) + 1;
  ASSERT_EQ(local.points.size(), expectedCount);
  ASSERT_EQ(local.rotations.size(), expectedCount);
  ASSERT_EQ(world.points.size(), expectedCount);
  ASSERT_EQ(world.rotations.size(), expectedCount);
  ExpectNear(local.points.front(), Vec3(0.0f), 1e-5f, "first", 0.0f);
  ExpectNear(local.points.back(), f.path->Curve().EndPoint(), 1e-4f, "last", length);
  const float spacing = length / static_cast<float>(expectedCount - 1);
  EXPECT_LE(spacing, 2.0f);
  for (size_t i = 0; i < expectedCount; ++i) {
    const float d = spacing * static_cast<float>(i);
    ExpectNear(world.points[i], f.path->GetPointAtDistance(d, EndOfPathInstruction::Stop), 1e-3f, "world sample", d);
    ExpectNear(world.points[i], f.object->GetTransform().TransformPoint(local.points[i]), 1e-4f, "local sample", d);
    EXPECT_GT(std::abs(glm::dot(world.rotations[i], f.path->GetRotationAtDistance(d, EndOfPathInstruction::Stop))), 0.99999f) << d;
    EXPECT_GT(std::abs(glm::dot(world.rotations[i], f.object->GetTransform().Rotation() * local.rotations[i])), 0.99999f) << d;
  }
  EXPECT_EQ(f.path->SamplePoints(0.0f).points.size(), 2u) << "no spacing: the two ends";
}

TEST(BezierPath, QueriesAllocateNothing) {
  PathFixture f(SBend());
  f.object->GetTransform().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
  // Adding up the results keeps the calls from being optimised away, and the final check on the
  // sum also catches a NaN or infinity from any of them.
  float sink = 0.0f;
  // Made after the fixture, whose curve and scene objects need heap memory of their own.
  AllocationCounter counter;
  for (int i = 0; i < 200; ++i) {
    // Runs from -20 to about 119. The control polygon is about 105 units long and the curve cannot
    // be longer, so distances before the start and past the end are covered too, not only those on
    // the path.
    const float d = static_cast<float>(i) * 0.7f - 20.0f;
    sink += f.path->Length();
    sink += f.path->GetPointAtDistance(d).x;
    sink += f.path->GetPointAtDistance(d, EndOfPathInstruction::Reverse).y;
    sink += f.path->GetDirectionAtDistance(d, EndOfPathInstruction::Stop).z;
    sink += f.path->GetRotationAtDistance(d).w;
    sink += f.path->GetClosestDistanceAlongPath(Vec3(d, 0.0f, d));
  }
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_TRUE(std::isfinite(sink));
}
