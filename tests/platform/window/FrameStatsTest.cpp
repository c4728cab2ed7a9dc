#include <gtest/gtest.h>

#include "platform/window/FrameStats.h"

using namespace engine;

TEST(FrameStatsTest, MedianAndPercentileByNearestRank) {
  FrameStats stats;
  // 100 frames of 10 ms and one stall of 100 ms: the stall is the 99th percentile's business
  // only when it is more than 1% of the frames.
  for (int i = 0; i < 99; ++i) stats.Add(0.010);
  stats.Add(0.100);
  EXPECT_DOUBLE_EQ(stats.Median(), 0.010);
  EXPECT_DOUBLE_EQ(stats.Percentile(99.0), 0.010);
  EXPECT_DOUBLE_EQ(stats.Percentile(100.0), 0.100);
  stats.Add(0.100);
  EXPECT_DOUBLE_EQ(stats.Percentile(99.0), 0.100);
  EXPECT_NEAR(stats.FramesPerSecond(), 101.0 / (0.99 + 0.2), 1e-9);
}

TEST(FrameStatsTest, EmptyRunReportsZeros) {
  FrameStats stats;
  EXPECT_EQ(stats.Median(), 0.0);
  EXPECT_EQ(stats.FramesPerSecond(), 0.0);
  EXPECT_NE(stats.Summary().find("0 frames"), std::string::npos);
}

TEST(FrameStatsTest, SummaryNamesTheFigures) {
  FrameStats stats;
  for (int i = 0; i < 4; ++i) stats.Add(0.005);
  const std::string s = stats.Summary();
  EXPECT_NE(s.find("200.0 fps"), std::string::npos) << s;
  EXPECT_NE(s.find("median 5.00 ms"), std::string::npos) << s;
  EXPECT_NE(s.find("99th percentile 5.00 ms"), std::string::npos) << s;
}
