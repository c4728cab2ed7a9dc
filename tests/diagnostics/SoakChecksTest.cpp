// The soak's other checks: peak memory read from the kernel's status text, the 10 % margin, and
// baselines kept per scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/soak/GrowthCheck.h"
#include "tests/soak/ProcessMemory.h"

namespace {

// Each case pairs a status text with the peak it should yield. An empty optional means no usable
// peak, which is different from a peak of 0: the second case must give 0, and also shows that a
// final line needs no newline.
TEST(ProcessMemory, ReadsVmHwmFromStatusText) {
  struct Case {
    const char* status;
    std::optional<int64_t> kib;
  };
  const Case cases[] = {
      {"Name:\tsoak\nVmPeak:\t  300000 kB\nVmHWM:\t   20168 kB\nVmRSS:\t   20000 kB\n", 20168},
      {"VmHWM:\t0 kB", 0},
      {"VmRSS:\t   20000 kB\n", std::nullopt},      // no peak line
      {"VmHWM:\t   lots kB\n", std::nullopt},       // not a number
      {"VmHWM:\t   20168 MB\n", std::nullopt},      // a unit the kernel does not write
      {"XVmHWM:\t 5 kB\nVmHWM:\t 7 kB\n", 7},       // only a line that starts with the key
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(soak::ProcessMemory::ParseStatus(c.status), c.kib) << c.status;
  // Reads this test's own process, so the exact figure is unknown and only its sign is checked.
  // The assertion comes first because dereferencing an empty optional is undefined.
  const std::optional<int64_t> own = soak::ProcessMemory::PeakKiB();
  ASSERT_TRUE(own);
  EXPECT_GT(*own, 0);
}

TEST(ProcessMemory, TenPercentIsTheMargin) {
  struct Case {
    int64_t baseline, end;
    bool beyond;
  };
  // Ten percent of 20000 is 2000, so 22000 sits exactly on the limit and passes, while 22001 is
  // beyond it. Shrinking is not growth.
  const Case cases[] = {{20000, 20000, false}, {20000, 22000, false}, {20000, 22001, true},
                        {20000, 19000, false}, {20000, 40000, true}};
  for (const Case& c : cases)
    EXPECT_EQ(soak::ProcessMemory::GrewBeyond(c.baseline, c.end, 0.10), c.beyond) << c.baseline << " -> " << c.end;
}

// Fills in just the scene, visit and counters, letting the cases below feed the check without an
// engine.
soak::LoadSnapshot Snapshot(std::string scene, int64_t visit, std::vector<engine::DiagnosticCounter> counters) {
  soak::LoadSnapshot s;
  s.scene = std::move(scene);
  s.visit = visit;
  s.counters = std::move(counters);
  return s;
}

TEST(GrowthCheck, ComparesEachSceneWithItsOwnBaselineFromTheChosenLoad) {
  // Baselines are taken from visit 2 on, so Game's comes from its second load (300 objects) and
  // the 900 of visit 1 is ignored.
  soak::GrowthCheck check(2);
  check.Add(Snapshot("Game", 1, {{"scene objects", 900}}));  // warming up: not a baseline
  check.Add(Snapshot("Loading", 2, {{"scene objects", 20}}));
  check.Add(Snapshot("Game", 2, {{"scene objects", 300}}));
  check.Add(Snapshot("Game", 3, {{"scene objects", 300}}));
  check.Add(Snapshot("Loading", 3, {{"scene objects", 20}}));
  EXPECT_FALSE(check.FirstGrowth()) << "fewer than at load 1 and more than the other scene is no growth";
  check.Add(Snapshot("Game", 4, {{"scene objects", 299}, {"physics bodies", 1}}));
  ASSERT_TRUE(check.FirstGrowth()) << "a counter the baseline lacked counts from 0";
  EXPECT_EQ(check.FirstGrowth()->counter, "physics bodies");
  // 301 is also above the baseline of 300, but a growth has already been recorded, so the report
  // must not change.
  check.Add(Snapshot("Game", 5, {{"scene objects", 301}}));
  EXPECT_EQ(check.FirstGrowth()->Describe("level"),
            "physics bodies grew from 0 at level 2 to 1 at level 4 (scene \"Game\", both taken as the scene was "
            "loaded)")
      << "the first growth is the one reported";
  EXPECT_EQ(check.Latest("Game")->visit, 5);
  // The four are Game at 3, 4 and 5 and Loading at 3. The warm-up load and the two baselines are
  // not comparisons, and comparing goes on after the first growth.
  EXPECT_EQ(check.Compared(), 4);
}

}  // namespace
