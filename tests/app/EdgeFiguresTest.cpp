// The edge figures of the headless run's --stats: how long a runner hangs Falling in one place,
// and the jumps rivals start away from a ramp's take-off.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/EdgeStats.h"
#include "app/HangMeter.h"
#include "content/RampTakeOff.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathBuilder.h"
#include "tests/app/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Vec3;

TEST(EdgeFigures, AHangIsTheLongestRunOfFallingStepsThatStaysWithinHalfAUnit) {
  struct Step {
    bool falling;
    float z;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int longest;
  };
  auto still = [](int n, bool falling, float z = 0.0f) { return std::vector<Step>(static_cast<size_t>(n), Step{falling, z}); };
  auto join = [](std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"never falling", still(40, false), 0},
      {"falling in place", still(30, true), 30},
      {"a real fall moves a unit a step: each step starts a run of its own",
       {{true, 0}, {true, 1}, {true, 2}, {true, 3}}, 1},
      {"creeping: the run holds while within 0.5 of where it began, then starts again",
       {{true, 0}, {true, 0.2f}, {true, 0.4f}, {true, 0.5f}, {true, 0.6f}, {true, 0.7f}}, 4},
      {"a grounded step ends a run", join(join(still(10, true), still(1, false)), still(12, true)), 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::HangMeter meter;
    for (const Step& s : c.steps) meter.Step(s.falling, Vec3(0.0f, 0.0f, s.z));
    EXPECT_EQ(meter.LongestSteps(), c.longest);
  }
}

TEST(EdgeFigures, AJumpCountsAsAnEdgeJumpMoreThanTwoUnitsFromTheTakeOffLine) {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("ramp", 0);
  // A ramp segment turned to run along +X: its take-off 10 along, across an 8-wide road.
  engine::GameObject* segment = scene.CreateObject("Segment");
  segment->GetTransform().SetRotation(engine::EulerRotation(Vec3(0, 90, 0)));
  auto* path = segment->AddComponent<engine::BezierPath>(engine::PathBuilder().Straight(20).Build());
  content::PlaceRampTakeOff(*segment, *path, 10.0f, 8.0f);
  engine::GameObject* marker = scene.Find(content::kTakeOffName);
  ASSERT_NE(marker, nullptr);
  const std::vector<engine::Ref<engine::GameObject>> ramps{marker};
  struct Case {
    const char* what;
    Vec3 at;
    bool edge;
  };
  const Case cases[] = {
      {"in the middle of the take-off", {10.3f, 0.2f, 0.0f}, false},
      {"at its side, 3.5 from the middle", {10.5f, 0.0f, 3.5f}, false},
      {"just past the road's side", {10.0f, 0.0f, 5.5f}, false},
      {"2.5 past the road's side", {10.0f, 0.0f, 6.5f}, true},
      {"2.5 short of the take-off", {7.5f, 0.0f, 0.0f}, true},
      {"at the take-off, but 2.5 above it", {10.0f, 2.5f, 0.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(app::EdgeStats::IsEdgeJump(c.at, ramps), c.edge);
    EXPECT_TRUE(app::EdgeStats::IsEdgeJump(c.at, {})) << "with no ramp every jump is an edge jump";
  }
}

struct RaceFigures {
  int race;
  double hang;
  int edgeJumps;
};

// The figures each race's --stats lines give, in race order.
std::vector<RaceFigures> Figures(const std::string& err) {
  std::vector<RaceFigures> out;
  const std::regex hang(R"(race (\d+) longest hang (\d+\.\d\d) s)");
  const std::regex jumps(R"(race (\d+) edge jumps (\d+))");
  for (std::sregex_iterator i(err.begin(), err.end(), hang), end; i != end; ++i)
    out.push_back({std::stoi((*i)[1]), std::stod((*i)[2]), -1});
  for (std::sregex_iterator i(err.begin(), err.end(), jumps), end; i != end; ++i)
    for (RaceFigures& f : out)
      if (f.race == std::stoi((*i)[1])) f.edgeJumps = std::stoi((*i)[2]);
  return out;
}

// Runs the bot once; returns its figures (none, and a failure, when the run fails).
std::vector<RaceFigures> Play(const std::string& args, bool stats = true) {
  testsupport::TempDir data;
  const apptest::ProcessRun r =
      apptest::Limbrush("--headless " + args + (stats ? " --stats" : "") + " --data-dir " + data.Path().string());
  EXPECT_EQ(r.status, 0) << r.err;
  return Figures(r.err);
}

// Where a runner once hung Falling on a plank's corner for seconds (race 2 of this run), and
// the careful bot's twelve levels, where rivals used to jump off the road at segment joints,
// on the fan's narrow ends and at the planks' ends.
TEST(EdgeFigures, NoRunnerHangsAndNoRivalJumpsOffAnEdge) {
  struct Case {
    const char* args;
    bool careful;
    int races;
  };
  const Case cases[] = {
      {"--bot-skill sloppy --seed 4 --levels 2", false, 2},
      {"--seed 1 --levels 12", true, 12},
      {"--seed 3 --levels 12", true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::vector<RaceFigures> figures = Play(c.args);
    ASSERT_EQ(figures.size(), static_cast<size_t>(c.races)) << "one pair of lines per race";
    for (const RaceFigures& f : figures) {
      SCOPED_TRACE("race " + std::to_string(f.race));
      EXPECT_LE(f.hang, 0.5);
      EXPECT_GE(f.edgeJumps, 0) << "an edge jumps line for every race";
      if (c.careful) {
        EXPECT_EQ(f.edgeJumps, 0);
      }
    }
  }
}

TEST(EdgeFigures, WithoutStatsTheLinesStayOutOfStandardError) {
  EXPECT_TRUE(Play("--seed 1 --levels 1", false).empty());
}

}  // namespace
