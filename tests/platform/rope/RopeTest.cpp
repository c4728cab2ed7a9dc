/*
 * Runs a simulated rope through engine frames and compares particle positions, segment rest
 * lengths and step counts with values worked out by hand. Apart from one test that builds its own
 * engine, each starts from a RopeFixture, whose rope is held by its first particle at (0, 10, 0).
 * The tests let it swing or settle, change the cursor, attachment or anchor, and measure again.
 * Where a state from before the change is needed, Points() is first copied into a vector, because
 * later steps move the particles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/allocation/AllocationCounter.h"
#include "tests/platform/rope/RopeFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace ropetest;
using testsupport::AllocationCounter;

namespace {

// The tolerance is a straight-line distance, not one per axis: errors of 0.03 in x and 0.04 in y
// count as 0.05. A miss is reported without ending the test, so later checks still run.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
  EXPECT_LE(glm::length(actual - expected), tolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// A rope of n particles has n - 1 segments, hence the s + 1 bound; with one particle or none the
// sum is 0. Tests hold this against the requested length to show that the segments really carry
// it.
float SumOfSegments(const Rope& rope) {
  float sum = 0.0f;
  for (int s = 0; s + 1 < rope.ParticleCount(); ++s) sum += rope.SegmentRestLength(s);
  return sum;
}

}  // namespace

TEST(Rope, HangsFromItsAttachmentToAboutItsRestLength) {
  // A long rope is where Gauss-Seidel passes alone let a rope sag longer than it is.
  for (float length : {3.0f, 12.0f}) {
    RopeFixture f(length);
    f.rope->damping = 2.0f;  // settle within the test's few simulated seconds
    f.Seconds(8.0);
    // Allows 0.2 % of the length plus a fixed 5 mm-like share: 0.011 units for the rope of 3 and
    // 0.029 for the rope of 12.
    const float tolerance = 0.002f * length + 0.005f;
    ExpectNear(f.First(), Vec3(0.0f, 10.0f, 0.0f), 1e-6f, "the attached particle");
    EXPECT_NEAR(f.Last().y, 10.0f - length, tolerance) << "the free end hangs a rope's length down, " << length;
    EXPECT_NEAR(f.Last().x, 0.0f, 0.1f) << "and has all but stopped swinging, " << length;
    EXPECT_NEAR(f.StripLength(), length, tolerance);
    const auto points = f.rope->Points();
    // The right end height alone could hide a fold, so each particle must lie strictly below the
    // one before it.
    for (size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i].y, points[i - 1].y) << "particle " << i;
    // 3 / 0.25 gives 12 segments and 13 particles, 12 / 0.25 gives 48 and 49. The cast loses
    // nothing because both divisions are exact in floating point.
    EXPECT_EQ(f.rope->ParticleCount(), static_cast<int>(length / 0.25f) + 1) << "segments of the 0.25 resolution";
  }
}

TEST(Rope, TheCursorAddsAndRemovesRopeWhereItSits) {
  struct LengthCase {
    float cursorMu;
    float newLength;
  };
  // Each case starts from 3 units and grows or shrinks at the attached end (0), at the free end
  // (1) or between them (0.5). The lengths 0.4 and 4.2 are no multiples of the resolution, so a
  // segment of odd length has to appear somewhere.
  for (const LengthCase c : {LengthCase{0.0f, 5.0f}, LengthCase{0.0f, 1.0f}, LengthCase{1.0f, 5.0f}, LengthCase{1.0f, 0.4f},
                             LengthCase{0.5f, 4.2f}}) {
    RopeFixture f(3.0f);
    f.rope->damping = 2.0f;
    f.Seconds(1.0);
    f.cursor->cursorMu = c.cursorMu;
    f.cursor->SetLength(c.newLength);
    // The reported length must equal the request exactly, while the sum below adds up many floats
    // and so gets a small tolerance.
    EXPECT_EQ(f.rope->RestLength(), c.newLength);
    EXPECT_NEAR(SumOfSegments(*f.rope), c.newLength, 1e-4f) << c.cursorMu << " -> " << c.newLength;
    // 4.2 / 0.25 is 16.8 and rounds up to 17 segments. One more or less is accepted, so 16 to 18
    // pass.
    const float expectedSegments = std::ceil(c.newLength / f.rope->resolution);
    EXPECT_NEAR(static_cast<float>(f.rope->ParticleCount() - 1), expectedSegments, 1.0f) << c.cursorMu << " -> " << c.newLength;
    f.Seconds(8.0);
    ExpectNear(f.First(), Vec3(0.0f, 10.0f, 0.0f), 1e-6f, "the attached end stays attached");
    EXPECT_NEAR(f.Last().y, 10.0f - c.newLength, 0.03f * c.newLength + 0.02f) << c.cursorMu << " -> " << c.newLength;
  }
}

TEST(Rope, NewRopeAppearsAtTheCursorWithoutMovingTheRest) {
  RopeFixture f(3.0f);
  f.Seconds(0.5);  // swinging: the new particles must take the motion of the segment they split
  // SetLength changes the particle list, so the old positions have to be copied out before the
  // call.
  const std::vector<Vec3> before(f.rope->Points().begin(), f.rope->Points().end());
  f.cursor->SetLength(4.0f);  // mu 0: between the first particle and the second
  const auto after = f.rope->Points();
  const size_t added = after.size() - before.size();
  // One more unit at a resolution of 0.25 makes 4 particles. This is an ASSERT because the index
  // shift below relies on the count and could otherwise read past the end.
  ASSERT_EQ(added, 4u);
  EXPECT_EQ(after.front(), before.front());
  // The first particle keeps its place and the new ones take slots 1 to 4, so old particle 1 is
  // now at 5. Equality is exact because no frame runs between the copy and this check.
  for (size_t i = 1; i < before.size(); ++i) EXPECT_EQ(after[i + added], before[i]) << "old particle " << i;
  const Vec3 a = before[0];
  const Vec3 b = before[1];
  for (size_t i = 1; i <= added; ++i) {
    const Vec3 p = after[i];
    // Projects the new particle onto the line from a to b, giving 0 at a and 1 at b. With a at
    // height 10, b at 9.75 and p at 9.9 the result is 0.4. The bounds below keep p between the
    // ends, and the distance check keeps it from lying off to the side.
    const float along = glm::dot(p - a, b - a) / glm::dot(b - a, b - a);
    EXPECT_GE(along, 0.0f);
    EXPECT_LE(along, 1.0f);
    ExpectNear(p, a + (b - a) * along, 1e-5f, "on the split segment");
  }
}

TEST(Rope, GrowingByFrameTimeAddsExactlyThatMuchRope) {
  for (double delta : {1.0 / 60.0, 1.0 / 30.0}) {
    RopeFixture f(2.0f);
    f.Frames(1, delta);
    // Half a second is 30 frames at 1/60 and 15 at 1/30. Adding 0.5 rounds to the nearest whole
    // number, as a quotient just under 30 would otherwise be cut to 29.
    const int frames = static_cast<int>(0.5 / delta + 0.5);
    for (int i = 0; i < frames; ++i) {
      // Adds 10 units per second, so half a second brings the 2 units to 7. The frame rates differ
      // in kind: 1/60 adds about 0.17, less than one segment of 0.25, while 1/30 adds about 0.33,
      // more than one.
      f.cursor->AddLength(static_cast<float>(delta) * 10.0f);
      f.Frames(1, delta);
    }
    EXPECT_NEAR(f.rope->RestLength(), 7.0f, 1e-4f) << delta;
    EXPECT_NEAR(SumOfSegments(*f.rope), 7.0f, 1e-3f) << delta;
  }
}

TEST(Rope, BeyondItsParticlesTheCursorSegmentStretches) {
  RopeFixture f(3.0f);
  // At a resolution of 0.25 a rope of 3 units would take 13 particles. A limit of 8 leaves 7
  // segments, so the rope is already full when it is lengthened.
  f.rope->maxParticles = 8;
  f.rope->damping = 2.0f;
  f.Frames(1);
  ASSERT_EQ(f.rope->ParticleCount(), 8);
  // The 3 extra units cannot become new particles, so they must go into the rest length of
  // existing segments: the count stays 8 while the sum reaches 6.
  f.cursor->SetLength(6.0f);
  EXPECT_EQ(f.rope->ParticleCount(), 8);
  EXPECT_NEAR(SumOfSegments(*f.rope), 6.0f, 1e-4f);
  f.Seconds(8.0);
  EXPECT_NEAR(f.Last().y, 4.0f, 0.2f);
}

TEST(Rope, ALetGoEndFalls) {
  enum class LetGo { Disable, NoTarget, TargetDestroyed };
  // An attachment can lose its hold by being disabled, by having its target cleared, or by its
  // target being destroyed from outside. All three must end with IsHolding() false and a falling
  // rope.
  for (LetGo how : {LetGo::Disable, LetGo::NoTarget, LetGo::TargetDestroyed}) {
    RopeFixture f(3.0f);
    f.rope->damping = 2.0f;
    f.Seconds(8.0);
    const std::vector<Vec3> hanging(f.rope->Points().begin(), f.rope->Points().end());
    switch (how) {
      case LetGo::Disable: f.attachment->SetEnabled(false); break;
      case LetGo::NoTarget: f.attachment->target = nullptr; break;
      case LetGo::TargetDestroyed: f.scene.Destroy(f.anchor); break;
    }
    f.Seconds(0.5);
    EXPECT_FALSE(f.attachment->IsHolding());
    // Free fall with a drag of 2 per second covers about 0.9 units in half a second.
    for (size_t i = 0; i < hanging.size(); ++i)
      EXPECT_LT(f.rope->Points()[i].y, hanging[i].y - 0.8f) << "particle " << i << ", let go " << static_cast<int>(how);
    // The strip keeps its length on the way down, so the particles fell together and were not
    // pulled apart.
    EXPECT_NEAR(f.StripLength(), 3.0f, 0.06f);
  }
}

TEST(Rope, AReenabledAttachmentTakesTheParticleBack) {
  RopeFixture f(3.0f);
  f.Seconds(1.0);
  f.attachment->SetEnabled(false);
  f.Seconds(0.5);
  // Makes sure the end has dropped by over a unit first; if it had stayed at 10, the check after
  // re-enabling would prove nothing.
  ASSERT_LT(f.First().y, 9.0f);
  f.attachment->SetEnabled(true);
  f.Frames(1);
  ExpectNear(f.First(), Vec3(0.0f, 10.0f, 0.0f), 1e-6f, "held again at the end of the frame");
}

TEST(Rope, AMovedTargetDragsTheEnd) {
  RopeFixture f(3.0f);
  f.rope->damping = 2.0f;
  f.Seconds(8.0);
  f.anchor->GetTransform().SetPosition(Vec3(4.0f, 10.0f, -1.0f));
  f.Frames(1);
  ExpectNear(f.First(), Vec3(4.0f, 10.0f, -1.0f), 1e-6f, "the attached particle is on the target after the frame");
  f.Seconds(10.0);
  // The target's x and z with a height of 10 - 3 = 7: the whole rope has followed the jump and
  // settled again.
  ExpectNear(f.Last(), Vec3(4.0f, 7.0f, -1.0f), 0.1f, "the rope hangs below the target again");
}

TEST(Rope, AReleasedEndFliesOnWithTheTargetsSpeed) {
  RopeFixture f(3.0f);
  // Without damping, no drag eats the speed that is measured after the release.
  f.rope->damping = 0.0f;
  for (int i = 1; i <= 60; ++i) {
    // Moves the anchor 0.1 units a frame, which makes 6 units in 60 frames, or 6 units per second.
    f.anchor->GetTransform().SetPosition(Vec3(6.0f * static_cast<float>(i) * static_cast<float>(kFrame), 10.0f, 0.0f));
    f.Frames(1);
  }
  ASSERT_NEAR(f.First().x, 6.0f, 1e-4f);
  f.attachment->target = nullptr;
  f.Seconds(0.25);
  // At an unchanged 6 units per second the end would travel 1.5 units in the quarter second. The
  // trailing rope holds it back, so 60 % of that is enough: x must pass 6.9. An end released at
  // rest would still be near 6.
  EXPECT_GT(f.First().x, 6.0f + 0.25f * 6.0f * 0.6f) << "the end keeps most of the 6 units/s it was dragged at";
}

TEST(Rope, BothEndsHeldTheRopeSagsBetween) {
  RopeFixture f(3.0f);
  GameObject* other = f.scene.CreateObject("Other");
  other->GetTransform().SetPosition(Vec3(2.0f, 10.0f, 0.0f));
  // Index -1 picks the last particle, so the fixture's attachment and this one hold opposite ends.
  f.ropeObject->AddComponent<ParticleAttachment>(other, -1);
  f.rope->damping = 2.0f;
  f.Seconds(8.0);
  ExpectNear(f.First(), Vec3(0.0f, 10.0f, 0.0f), 1e-6f, "first end");
  ExpectNear(f.Last(), Vec3(2.0f, 10.0f, 0.0f), 1e-6f, "last end");
  // With 13 particles this is index 6, which has six segments on either side.
  const Vec3 middle = f.rope->Points()[static_cast<size_t>(f.rope->ParticleCount() / 2)];
  EXPECT_NEAR(middle.x, 1.0f, 0.05f);
  // Two straight sides of 1.5 over a half span of 1 would reach sqrt(2.25 - 1), about 1.12 below
  // the ends. A curved rope hangs slightly less deep, but still lower than 9.
  EXPECT_LT(middle.y, 9.0f) << "3 units of rope between ends 2 apart hang over a unit low";
  EXPECT_NEAR(f.StripLength(), 3.0f, 0.06f);
}

TEST(Rope, FixedStepsGiveTheSameRopeAtAnyFrameRate) {
  auto run = [](double delta) {
    RopeFixture f(3.0f);
    f.Seconds(1.0, delta);
    // One second is 120 steps of 1/120: one per frame at 120 frames a second, two at 60 and four
    // at 30. EXPECT is used because ASSERT cannot stand in a lambda that returns a value.
    EXPECT_EQ(f.rope->StepCount(), 120u) << delta;
    return std::vector<Vec3>(f.rope->Points().begin(), f.rope->Points().end());
  };
  const std::vector<Vec3> at60 = run(1.0 / 60.0);
  // Compared bit for bit, without a tolerance: the same steps in the same order must give the same
  // floats, however they are spread over frames.
  EXPECT_EQ(run(1.0 / 30.0), at60);
  EXPECT_EQ(run(1.0 / 120.0), at60);
}

TEST(Rope, AnInactiveRopeStaysStillAndADestroyedOneIsDropped) {
  RopeFixture f(3.0f);
  f.Seconds(0.5);
  const std::vector<Vec3> before(f.rope->Points().begin(), f.rope->Points().end());
  const uint64_t steps = f.rope->StepCount();
  f.ropeObject->SetActive(false);
  f.Seconds(0.5);
  EXPECT_EQ(f.rope->StepCount(), steps);
  EXPECT_EQ(std::vector<Vec3>(f.rope->Points().begin(), f.rope->Points().end()), before);
  f.ropeObject->SetActive(true);
  f.Frames(1);
  // A frame of 1/60 runs two steps. Had the inactive half second been saved up, 60 more would be
  // due.
  EXPECT_EQ(f.rope->StepCount(), steps + 2) << "no backlog from the time it was inactive";
  f.scene.Destroy(f.ropeObject);
  // Frames after the destruction give the simulation occasion to run without the rope before the
  // lookup.
  f.Frames(3);
  EXPECT_EQ(f.scene.FindObjectOfType<Rope>(), nullptr);
}

TEST(Rope, AnAttachmentFindsItsRopeInEitherOrder) {
  Engine engine(1);
  Scene& scene = engine.ReplaceScene("test", 0);
  GameObject* anchor = scene.CreateObject("Anchor");
  anchor->GetTransform().SetPosition(Vec3(1.0f, 5.0f, 0.0f));
  GameObject* ropeObject = scene.CreateObject("Rope");
  ParticleAttachment* first = ropeObject->AddComponent<ParticleAttachment>(anchor, -1);  // before its rope exists
  Rope* rope = ropeObject->AddComponent<Rope>(2.0f);
  EXPECT_EQ(first->GetRope(), rope);
  engine.RunFrame(kFrame);
  ExpectNear(rope->Points().back(), Vec3(1.0f, 5.0f, 0.0f), 1e-6f, "held by the attachment made first");

  // The capture starts only now, so the warnings counted below come from the stray objects and the
  // frame that follows.
  testsupport::LogCapture log;
  scene.CreateObject("Stray")->AddComponent<ParticleAttachment>();
  RopeCursor* strayCursor = scene.CreateObject("StrayCursor")->AddComponent<RopeCursor>();
  // Called twice on purpose: the second call must not add a second warning. One from the cursor
  // and one from the attachment make the expected 2.
  strayCursor->AddLength(1.0f);
  strayCursor->AddLength(1.0f);
  engine.RunFrame(kFrame);
  EXPECT_EQ(log.Count(spdlog::level::warn), 2) << "an attachment or cursor without a rope says so, once each";
  EXPECT_EQ(log.Count(spdlog::level::warn, "'Rope'"), 0) << "the attachment made before its rope is served";
}

TEST(Rope, StepsAndLengthChangesAllocateNothing) {
  RopeFixture f(3.0f);
  // A frame runs before counting starts, so that work done only on the first one is not charged to
  // the loop.
  f.Frames(1);
  float sink = 0.0f;
  AllocationCounter counter;
  for (int i = 0; i < 120; ++i) {
    f.anchor->GetTransform().SetPosition(Vec3(0.05f * static_cast<float>(i), 10.0f, 0.0f));
    // Sixty frames of growth take the rope from 3 to 9 units and sixty more take it back, so
    // particles are both added and removed while allocations are counted.
    f.cursor->AddLength(i < 60 ? 0.1f : -0.1f);
    // Calls the rope directly instead of running an engine frame, which keeps allocations made
    // elsewhere in the engine out of the count.
    f.rope->Simulate(static_cast<float>(kFrame));
    // Summing the end's height uses every step's result, and a NaN or infinity in any of them
    // carries through to the final check.
    sink += f.Last().y;
  }
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_TRUE(std::isfinite(sink));
}
