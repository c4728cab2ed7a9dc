#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/anim/LoopTime.h"

using namespace engine;

namespace {
// Bit for bit, so a signed zero or a last-place difference shows.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

TEST(LoopTime, MatchesFmodFrameAfterFrameAndAfterJumps) {
  // Lengths that are not exact in binary, times that fall on and next to whole loops, runs of
  // frames, a jump back to the start and a jump far ahead: the remembered turns must never leak
  // into the answer.
  const float lengths[] = {1.0f, 0.7f, 1.0f / 3.0f, 2.5f, 0.016f};
  for (float lengthF : lengths) {
    const double length = lengthF;
    double turns = 0.0;
    auto check = [&](double t) {
      const double got = LoopTime(t, length, turns);
      EXPECT_TRUE(Same(got, std::fmod(t, length))) << "length " << length << " time " << t << " got " << got;
    };
    for (int frame = 1; frame < 2000; ++frame) check(frame / 60.0);
    for (int k = 1; k < 50; ++k) {
      check(k * length);
      check(std::nextafter(k * length, 0.0));
      check(std::nextafter(k * length, 1e9));
    }
    check(0.001);
    check(3600.0 * 17.7);
    check(1.0 / 60.0);
    check(1e12);  // beyond the remembered count's exact range: fmod itself
  }
}

TEST(LoopTime, AStaleGuessFromAnotherClockIsReplaced) {
  double turns = 1e6;  // left by a long-running loop
  EXPECT_TRUE(Same(LoopTime(2.25, 1.0, turns), 0.25));
  turns = -3.0;
  EXPECT_TRUE(Same(LoopTime(7.5, 2.0, turns), 1.5));
  EXPECT_TRUE(Same(LoopTime(4.0, 2.0, turns), 0.0));
}
