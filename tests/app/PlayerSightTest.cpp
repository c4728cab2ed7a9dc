// How well a race shows the player's own runner: the share of frames in which a rival nearer the
// camera or a name tag covers less than 30 % of the player's body on the screen, and the body's
// height on the screen, logged per race with --stats.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "app/HeadlessRun.h"
#include "app/PlayerSight.h"
#include "content/RivalFade.h"
#include "game/body/ColorChanger.h"
#include "game/course/Distance.h"
#include "platform/fx/MeshRenderer.h"
#include "tests/app/HeadlessLaunch.h"
#include "tests/content/TestLevelFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vec3;

// A short course of two straight pieces and an end, on which a test places the rivals by hand. The
// fade is switched off before the first second is played, and the helpers then turn the scene's
// runners into the arguments that PlayerSight::Look takes.
struct SightScene : contenttest::TestLevelFixture {
  SightScene() : TestLevelFixture({"straight", "straight", "end"}) {
    // The rivals stay as drawn: this test decides what they look like.
    Scene().Find("Player In Sight")->GetComponent<content::RivalFade>()->SetEnabled(false);
    Seconds(1.0);
  }
  const game::Distance* PlayerTracker() { return Player()->GetComponent<game::Distance>(); }
  std::vector<engine::Ref<game::Distance>> RivalTrackers() {
    std::vector<engine::Ref<game::Distance>> out;
    for (engine::GameObject* r : Rivals()) out.emplace_back(r->GetComponent<game::Distance>());
    return out;
  }
  // Changes only the alpha of each of the runner's renderers: the colour is read back first, so
  // red, green and blue stay as they were.
  void SetOpacity(engine::GameObject& runner, float alpha) {
    for (const auto& ref : runner.GetComponent<game::ColorChanger>()->meshRenderers) {
      engine::Vec4 c = ref->GetMaterial()->Color();
      c.a = alpha;
      ref->GetMaterial()->SetColor(c);
    }
  }
  // A few frames, each looked at.
  void Look(app::PlayerSight& sight, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The scene moves on one frame before each look, so ten looks judge ten different frames and
      // not one frame ten times.
      Frames(1);
      sight.Look(PlayerTracker(), RivalTrackers());
    }
  }
};

// Each of the three arrangements gets a PlayerSight of its own, because the percentage covers all
// the frames one object has looked at. With ten frames, 0.0 means the player was hidden in every
// one and 100.0 means in none.
TEST(PlayerSight, AnOpaqueRivalRightBehindHidesThePlayerAndASeeThroughOneDoesNot) {
  SightScene f;
  engine::GameObject* rival = f.Rivals().at(0);
  // Six units to the side and six ahead, so that only the chosen rival can cover the player.
  for (engine::GameObject* other : f.Rivals())  // the others well aside
    if (other != rival) other->GetTransform().SetPosition(f.Player()->GetTransform().Position() + Vec3(6, 0, 6));
  rival->GetTransform().SetPosition(f.Player()->GetTransform().Position() + Vec3(0, 0, -0.6f));

  app::PlayerSight hidden;
  f.Look(hidden, 10);
  EXPECT_EQ(hidden.Frames(), 10);
  EXPECT_EQ(hidden.VisiblePercent(), 0.0);
  // The height is still measured while the player is hidden, so it does not depend on the visible
  // share.
  EXPECT_GT(hidden.MedianHeightPercent(), 10.0);

  f.SetOpacity(*rival, 0.3f);
  app::PlayerSight seenThrough;
  f.Look(seenThrough, 10);
  EXPECT_EQ(seenThrough.VisiblePercent(), 100.0);

  // Opaque again, so that only the rival's place can explain the result below.
  f.SetOpacity(*rival, 1.0f);
  rival->GetTransform().SetPosition(f.Player()->GetTransform().Position() + Vec3(0, 0, 2.0f));  // ahead: farther away
  app::PlayerSight ahead;
  f.Look(ahead, 10);
  EXPECT_EQ(ahead.VisiblePercent(), 100.0) << "a rival farther from the camera is drawn behind the player";
}

// With nothing looked at, the share is 100 and the height 0, with no division by zero frames. Only
// Frames() tells this 100 from a measured one.
TEST(PlayerSight, NoFrameLookedAtIsNoFigure) {
  const app::PlayerSight sight;
  EXPECT_EQ(sight.Frames(), 0);
  EXPECT_EQ(sight.VisiblePercent(), 100.0);
  EXPECT_EQ(sight.MedianHeightPercent(), 0.0);
}

TEST(PlayerSight, AHeadlessRaceWithStatsLogsBothFiguresOnceAndStandardOutputKeepsItsLines) {
  for (const bool stats : {true, false}) {
    SCOPED_TRACE(stats ? "with --stats" : "without --stats");
    app::Options options = apptest::HeadlessOptions(1);
    options.stats = stats;
    engine::Engine engine(options.seed);
    apptest::StartOnLoadingScreen(engine, options);
    std::ostringstream out;
    app::HeadlessRun headless(engine, options, out);
    testsupport::LogCapture log;
    ASSERT_EQ(headless.Run(), 0);

    // Each pattern has to match the whole logged text, with one decimal: "race 1 player visible
    // 97.5 %" yields 97.5, which lies within the bounds below.
    const std::regex visible(R"(race 1 player visible (\d+\.\d) %)"), size(R"(race 1 player size (\d+\.\d) %)");
    int visibleLines = 0, sizeLines = 0;
    for (const testsupport::LoggedLine& l : log.Lines()) {
      std::smatch m;
      if (std::regex_match(l.text, m, visible)) {
        ++visibleLines;
        EXPECT_GE(std::stod(m[1]), 95.0);
        EXPECT_LE(std::stod(m[1]), 100.0);
        EXPECT_EQ(l.level, spdlog::level::info);
      } else if (std::regex_match(l.text, m, size)) {
        ++sizeLines;
        EXPECT_GE(std::stod(m[1]), 10.0) << "the player's runner is not a speck";
        EXPECT_LE(std::stod(m[1]), 30.0);
      }
    }
    // The bounds above are checked only on lines that matched, so these counts prove that the
    // figures were logged at all, and without --stats that neither was.
    EXPECT_EQ(visibleLines, stats ? 1 : 0);
    EXPECT_EQ(sizeLines, stats ? 1 : 0);
    EXPECT_EQ(out.str().find("player"), std::string::npos) << "standard output keeps its lines";
  }
}

}  // namespace
