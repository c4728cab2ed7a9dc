// The whole game across reloads and launches, played by the bot through the program's headless
// loop on a real data folder, with a short level list of the test's own: three normal templates
// (the random re-pick may not go below the second), two bonus ones, a bonus every third session.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Course.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "game/movement/WalkerController.h"
#include "game/screens/HomePanel.h"
#include "platform/core/Scene.h"
#include "tests/app/HeadlessLaunch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using apptest::RaceLine;

const std::vector<std::string> kNormal{"alpha", "beta", "gamma"};
const std::set<std::string> kBonus{"xi", "omicron"};

game::LevelManager* LevelsOf(engine::Scene& scene) {
  for (engine::GameObject* o : scene.Roots())
    if (auto* levels = o->GetComponent<game::LevelManager>()) return levels;
  return nullptr;
}

void BuildTestGame(engine::Scene& scene) {
  content::BuildGameScene(scene);
  game::LevelManager* levels = LevelsOf(scene);
  levels->levels = {content::LevelTemplate("Level Alpha", {"straight", "end"}),
                    content::LevelTemplate("Level Beta", {"straight", "curveLeft", "end"}),
                    content::LevelTemplate("Level Gamma", {"curveRight", "end"})};
  levels->bonusLevels = {content::LevelTemplate("Bonus Xi", {"straight", "end"}),
                         content::LevelTemplate("Bonus Omicron", {"curveLeft", "end"})};
  levels->hasBonusLevel = true;
  levels->bonusLevelStep = 3;
  levels->randomIndex = 1;
}

// Per scene load: whether the home screen's play button ever showed.
struct HomeWatch {
  std::vector<bool> shown;
  engine::Ref<game::GameManager> scene;
  void operator()() {
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm) return;
    if (!scene.Is(gm)) {
      scene = gm;
      shown.push_back(false);
    }
    if (auto* home = gm->panelManager->homePanel->GetComponent<game::HomePanel>())
      if (engine::GameObject* b = home->button.Get(); b && b->ActiveInHierarchy()) shown.back() = true;
  }
};

struct Played {
  apptest::Output output;
  std::vector<bool> homeShown;  // per scene, the last one being the reload that ended the run
  int status = -1;
};

Played Play(const std::string& folder, int races, app::BotSkill skill) {
  HomeWatch watch;
  const apptest::Launch launch =
      apptest::PlayHeadless(folder, apptest::HeadlessOptions(races, skill), BuildTestGame, [&watch] { watch(); });
  Played p;
  p.status = launch.status;
  p.output = apptest::ParseOutput(launch.out);
  p.homeShown = watch.shown;
  EXPECT_TRUE(p.output.unknown.empty()) << launch.out;
  EXPECT_EQ(p.output.summaries.size(), 1u) << launch.out;
  EXPECT_EQ(static_cast<int>(p.output.races.size()), races) << launch.out;
  return p;
}

using apptest::StoredValues;

// The home screen comes only after a race that did not store a level: inside one launch,
// the scene after a completion skips it, the one after a game over shows it.
void ExpectHomeOnlyAfterAGameOver(const Played& p, const char* launch) {
  const auto& races = p.output.races;
  ASSERT_EQ(p.homeShown.size(), races.size() + 1) << launch << ": one scene per race and the final reload";
  EXPECT_TRUE(p.homeShown[0]) << launch << ": a launch opens on the home screen";
  for (size_t i = 1; i < races.size(); ++i)
    EXPECT_EQ(p.homeShown[i], !races[i - 1].completed) << launch << ", race " << races[i].race;
}

}  // namespace

TEST(Progression, TemplatesLevelsBonusesAndCoinsAcrossReloadsAndLaunches) {
  testsupport::TempDir data;
  std::vector<RaceLine> all;
  std::vector<apptest::ChestLine> rooms;
  auto keep = [&](const Played& p) {
    all.insert(all.end(), p.output.races.begin(), p.output.races.end());
    rooms.insert(rooms.end(), p.output.chests.begin(), p.output.chests.end());
  };

  // Seven completions from a fresh folder: the three templates in order, a bonus at sessions 3
  // and 6 that leaves the level alone, then the re-pick, which never repeats the last template
  // and never takes the first: with three templates it alternates.
  const Played first = Play(data.Str(), 7, app::BotSkill::Careful);
  ASSERT_EQ(first.status, 0);
  keep(first);
  struct Expected {
    int level;
    const char* name;  // "" for a bonus draw
  };
  const Expected sequence[] = {{1, "alpha"}, {2, "beta"}, {3, ""}, {3, "gamma"}, {4, "beta"}, {5, ""}, {5, "gamma"}};
  for (size_t i = 0; i < 7; ++i) {
    const RaceLine& r = first.output.races[i];
    EXPECT_TRUE(r.completed) << "race " << r.race;
    EXPECT_EQ(r.level, sequence[i].level) << "race " << r.race;
    EXPECT_EQ(r.bonus, *sequence[i].name == '\0') << "race " << r.race;
    if (r.bonus)
      EXPECT_TRUE(kBonus.count(r.name)) << r.name;
    else
      EXPECT_EQ(r.name, sequence[i].name) << "race " << r.race;
  }
  ExpectHomeOnlyAfterAGameOver(first, "first launch");

  // Session 8, level 6, "beta" due: game overs replay it and store nothing.
  const Played losing = Play(data.Str(), 3, app::BotSkill::Lose);
  ASSERT_EQ(losing.status, 0);
  keep(losing);
  for (const RaceLine& r : losing.output.races) {
    EXPECT_FALSE(r.completed);
    EXPECT_FALSE(r.bonus);
    EXPECT_EQ(r.level, 6);
    EXPECT_EQ(r.name, "beta");
    EXPECT_EQ(r.banked, 0);
  }
  ExpectHomeOnlyAfterAGameOver(losing, "losing launch");
  EXPECT_EQ(StoredValues(data.Str())["Level"], 6);

  // It is won at last; session 9 is a bonus session, and every game over in it draws its
  // template anew.
  const Played won = Play(data.Str(), 1, app::BotSkill::Careful);
  keep(won);
  ASSERT_EQ(won.output.races.size(), 1u);
  EXPECT_TRUE(won.output.races[0].completed);
  EXPECT_EQ(won.output.races[0].name, "beta");
  EXPECT_EQ(won.output.races[0].level, 6);

  const Played bonusLosses = Play(data.Str(), 10, app::BotSkill::Lose);
  keep(bonusLosses);
  std::set<std::string> drawn;
  for (const RaceLine& r : bonusLosses.output.races) {
    EXPECT_TRUE(r.bonus);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.level, 7);
    drawn.insert(r.name);
  }
  EXPECT_EQ(drawn, kBonus) << "ten draws of two bonus templates";

  // The bonus won, level 7 is still due, and it is the re-pick after "beta".
  const Played last = Play(data.Str(), 2, app::BotSkill::Careful);
  keep(last);
  ASSERT_EQ(last.output.races.size(), 2u);
  EXPECT_TRUE(last.output.races[0].bonus);
  EXPECT_EQ(last.output.races[0].level, 7);
  EXPECT_EQ(last.output.races[1].name, "gamma");
  EXPECT_EQ(last.output.races[1].level, 7);
  ExpectHomeOnlyAfterAGameOver(last, "last launch");

  // What the store holds is what the lines say was banked: race coins times their multiplier,
  // and each chest room's prizes less the keys it bought.
  const std::map<std::string, long long> stored = StoredValues(data.Str());
  long long banked = 0;
  int completions = 0, normalCompletions = 0;
  for (const RaceLine& r : all) {
    if (r.completed) {
      ++completions;
      if (!r.bonus) ++normalCompletions;
      EXPECT_EQ(r.banked, static_cast<long long>(r.coins) * r.multiplier) << "race " << r.race;
    }
    banked += r.banked;
  }
  for (const apptest::ChestLine& c : rooms) {
    long long prizes = c.best;
    for (int p : c.prizes) prizes += p;
    EXPECT_EQ(c.banked, prizes - c.spent);
    banked += c.banked;
  }
  EXPECT_EQ(rooms.size(), static_cast<size_t>(normalCompletions / 3)) << "a chest room for every third key";
  EXPECT_EQ(stored.at("Coin"), banked);
  EXPECT_EQ(stored.at("Level"), 8);
  EXPECT_EQ(stored.at("Session"), completions + 1);
  EXPECT_EQ(stored.at("LevelUp"), 0) << "the reload that ended the run took the flag";
}

TEST(Progression, ARaceThatCannotEndIsReportedStuck) {
  testsupport::TempDir data;
  testsupport::LogCapture log;
  // The player's runner never moves: no finish, no fall.
  auto standStill = [](engine::Scene& scene) {
    BuildTestGame(scene);
    scene.Find("Player")->GetComponent<game::WalkerController>()->movementSpeed = 0.0f;
  };
  const apptest::Launch launch = apptest::PlayHeadless(data.Str(), apptest::HeadlessOptions(1), standStill);
  EXPECT_EQ(launch.status, 1);
  const apptest::Output out = apptest::ParseOutput(launch.out);
  EXPECT_TRUE(out.races.empty());
  EXPECT_EQ(out.summaries.size(), 1u) << launch.out;
  EXPECT_EQ(log.Count(spdlog::level::err, "stuck"), 1);
  EXPECT_TRUE(log.Contains("state Play")) << "stuck in the race, not before it";
}
