// Every screen of the game on every portrait screen shape: played headless to the screen, its
// --ui-dump read back, and no element off the screen or covering another it is not meant to.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/bot/Bot.h"
#include "app/bot/Finger.h"
#include "game/flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "tests/app/HeadlessLaunch.h"
#include "tests/app/UiDumpCheck.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Vec2;

// Whether a tap on the named button would click it now.
bool Tappable(const std::string& name) {
  for (engine::Button* b : engine::Ui::Get().VisibleInteractableButtons())
    if (b->GetGameObject().Name() == name) return true;
  return false;
}

bool AnyTappable(const std::string& prefix) {
  for (engine::Button* b : engine::Ui::Get().VisibleInteractableButtons())
    if (b->GetGameObject().Name().rfind(prefix, 0) == 0) return true;
  return false;
}

Vec2 CentreOf(const std::string& name) {
  for (engine::GameObject* o : engine::Engine::Get().ActiveScene()->PreOrder())
    if (o->Name() == name && o->ActiveInHierarchy())
      if (auto* r = o->GetComponent<engine::RectTransform>()) return engine::Ui::Get().ScreenRect(*r).Center();
  return Vec2(-1.0f);
}

bool Racing() {
  game::GameManager* gm = game::GameManager::Instance();
  return gm && gm->CheckState(game::GameState::Play);
}

double Now() { return engine::Engine::Get().GetTime().FrameTime(); }

// How a screen is reached: the bot plays up to it, or a player's taps and keys open it.
struct Screen {
  const char* name;
  app::BotSkill skill = app::BotSkill::Careful;
  bool botPlays = true;
  int storedKeys = 0;                 // keys in store at the start: 2 opens the chest room after a win
  std::vector<const char*> opening;   // scripted: buttons tapped in turn once the race is on (after Escape)
  std::function<bool()> shown;        // the screen is up, with everything it shows
};

// True from the moment the race has been on for that long (game time).
std::function<bool()> RacedFor(double seconds) {
  return [seconds, since = -1.0]() mutable {
    if (!Racing()) return false;
    if (since < 0.0) since = Now();
    return Now() - since >= seconds;
  };
}

std::vector<Screen> Screens() {
  return {
      {"home", app::BotSkill::Careful, true, 0, {}, [] { return Tappable("Play Button"); }},
      {"hud", app::BotSkill::Careful, true, 0, {}, RacedFor(2.0)},
      {"level-complete", app::BotSkill::Careful, true, 0, {}, [] { return Tappable("Claim Button"); }},
      {"game-over", app::BotSkill::Lose, true, 0, {}, [] { return Tappable("Replay Button"); }},
      {"chest", app::BotSkill::Careful, true, 2, {}, [] { return AnyTappable("Chest "); }},
      {"chest, keys spent", app::BotSkill::Careful, true, 2, {}, [] { return Tappable("No Thanks Button"); }},
      {"chest, keys beyond the icons", app::BotSkill::Careful, true, 4, {},
       [] { return AnyTappable("Chest ") && CentreOf("Extra Keys").x >= 0.0f; }},
      {"pause", app::BotSkill::Careful, false, 0, {}, [] { return Tappable("Resume Button"); }},
      {"settings", app::BotSkill::Careful, false, 0, {"Pause Settings Button"}, [] { return Tappable("Settings Back Button"); }},
      {"skins", app::BotSkill::Careful, false, 0, {"Pause Skins Button"}, [] { return Tappable("Skins Back Button"); }},
  };
}

// Plays until the screen is shown, then ends the run (which writes the dump); status 1 when
// the screen never came.
class ToTheScreen : public app::HeadlessRun::Driver {
 public:
  explicit ToTheScreen(const Screen& screen) : screen_(screen), bot_(screen.skill, 1) {}

  void Begin(engine::Engine& engine) override {
    if (screen_.botPlays) bot_.Install(engine);
  }
  void Recorded(const app::RaceRecorder::Record&, const app::RunTotals&) override {}
  std::optional<int> AfterFrame(const app::HeadlessRun::Progress& progress) override {
    if (screen_.shown()) return 0;
    if (progress.frames > kGiveUpAfter) return 1;
    if (!screen_.botPlays) Script();
    return std::nullopt;
  }
  void End(const app::HeadlessRun::Progress&, bool) override {}

 private:
  static constexpr int64_t kGiveUpAfter = 60 * 60 * 6;

  // Play, a second of the race, Escape, then the taps in turn.
  void Script() {
    if (finger_.Continue()) return;
    engine::Input& input = engine::Input::Get();
    if (escapeDown_) {
      input.InjectKey(engine::Key::Escape, false);
      escapeDown_ = false;
      paused_ = true;
      return;
    }
    if (!paused_) {
      if (Tappable("Play Button")) finger_.Tap(CentreOf("Play Button"));
      if (racedASecond_()) {
        input.InjectKey(engine::Key::Escape, true);
        escapeDown_ = true;
      }
      return;
    }
    if (next_ < screen_.opening.size() && Tappable(screen_.opening[next_])) finger_.Tap(CentreOf(screen_.opening[next_++]));
  }

  Screen screen_;
  app::Bot bot_;
  app::Finger finger_;
  std::function<bool()> racedASecond_ = RacedFor(1.0);
  bool escapeDown_ = false;
  bool paused_ = false;
  size_t next_ = 0;
};

struct Size {
  int width, height;
};
const Size kSizes[] = {{540, 960}, {540, 1200}, {720, 1600}, {768, 1024}};

struct Case {
  Size size;
  size_t screen;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << Screens()[c.screen].name << " at " << c.size.width << " x " << c.size.height;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name = std::string(Screens()[info.param.screen].name) + "_" + std::to_string(info.param.size.width) + "x" +
                     std::to_string(info.param.size.height);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Size& s : kSizes)
    for (size_t i = 0; i < Screens().size(); ++i) cases.push_back({s, i});
  return cases;
}

class ScreenLayout : public testing::TestWithParam<Case> {};

TEST_P(ScreenLayout, EveryElementOnTheScreenAndNoneCoveringAnother) {
  const Case c = GetParam();
  const Screen screen = Screens()[c.screen];
  const std::string where = std::string(screen.name) + " at " + std::to_string(c.size.width) + " x " +
                            std::to_string(c.size.height);
  testsupport::TempDir scratch;
  app::Options options = apptest::HeadlessOptions(1, screen.skill);
  options.levels.reset();
  options.width = c.size.width;
  options.height = c.size.height;
  options.uiDump = (scratch.Path() / "ui.jsonl").string();

  engine::Engine engine(options.seed);
  apptest::StartOnLoadingScreen(engine, options);
  if (screen.storedKeys > 0) engine::Prefs().SetInt("Key", screen.storedKeys);
  std::ostringstream out;
  app::HeadlessRun run(engine, options, out);
  ToTheScreen driver(screen);
  ASSERT_EQ(run.Run(driver), 0) << "the " << where << " never came";

  const apptest::UiDump dump = apptest::ReadUiDumpFile(*options.uiDump);
  EXPECT_TRUE(dump.unreadable.empty()) << dump.unreadable.front();
  ASSERT_GT(dump.elements.size(), 3u) << where;
  const std::vector<std::string> faults = apptest::LayoutCheck(dump).Faults(c.size.width, c.size.height);
  std::string report;
  for (const std::string& f : faults) report += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << where << ":" << report;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayout, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
