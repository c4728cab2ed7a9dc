#pragma once
// One launch of the headless game in this process: a fresh engine on a data folder (the real
// SQLite store), the real scenes with the game scene built by the test, the program's headless
// loop with its bot, and what it printed. Launches one after another on the same folder play
// on from what the last one stored.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "app/HeadlessRun.h"
#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Storage.h"

namespace apptest {

struct Launch {
  int status = -1;
  std::string out;
};

// A fresh engine's scenes: the real ones, the game scene built by the test if it gives one, and
// the loading screen loaded. An empty `folder` keeps the store in memory.
inline void StartOnLoadingScreen(engine::Engine& engine, const app::Options& options, const std::string& folder = {},
                                 const std::function<void(engine::Scene&)>& buildGameScene = {}) {
  engine.SetService<engine::Storage>(
      folder.empty() ? std::make_shared<engine::Storage>()
                     : std::make_shared<engine::Storage>(engine::ResolveDataFolder(folder, engine::Environment::FromMap({}))));
  engine::Input::Get().SetScreenSize(options.width, options.height);
  engine::SceneManager& scenes = engine::SceneManager::Get();
  content::RegisterScenes(scenes);
  if (buildGameScene) scenes.Register({content::kGameScene, 1, buildGameScene});
  scenes.LoadSceneNow(content::kLoadingScene);
}

inline Launch PlayHeadless(const std::string& folder, const app::Options& options,
                           const std::function<void(engine::Scene&)>& buildGameScene,
                           const std::function<void()>& afterFrame = {}) {
  engine::Engine engine(options.seed);
  StartOnLoadingScreen(engine, options, folder, buildGameScene);
  std::ostringstream out;
  app::HeadlessRun run(engine, options, out);
  run.afterFrame = afterFrame;
  Launch launch;
  launch.status = run.Run();
  launch.out = out.str();
  return launch;
}

// The stored preferences of a data folder, read straight from its database.
inline std::map<std::string, long long> StoredValues(const std::string& folder) {
  std::map<std::string, long long> values;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((folder + "/prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
      values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return values;
}

inline app::Options HeadlessOptions(int64_t levels, app::BotSkill skill = app::BotSkill::Careful) {
  app::Options o;
  o.headless = true;
  o.levels = levels;
  o.botSkill = skill;
  return o;
}

// A race line read back.
struct RaceLine {
  int race = 0;
  int level = 0;
  std::string name;
  bool bonus = false;
  bool completed = false;
  std::string place;
  int coins = 0;
  int multiplier = 0;
  long long banked = 0;
  double time = 0.0;
};

struct ChestLine {
  std::vector<int> prizes;
  int best = 0;
  int keysBought = 0;
  long long spent = 0;
  long long banked = 0;
};

struct Output {
  std::vector<RaceLine> races;
  std::vector<ChestLine> chests;
  std::vector<std::string> summaries;
  std::vector<std::string> unknown;  // any line that is none of these
};

inline Output ParseOutput(const std::string& text) {
  static const std::regex race(
      R"re(^race (\d+)  level (\d+)  "([^"]*)"  (bonus  )?(completed|gameover)  (\d+(?:st|nd|rd|th))  coins (\d+) (?:x(\d+) \+(\d+)|lost)  (\d+\.\d) s$)re");
  static const std::regex chest(R"re(^chest  prizes((?: \d+)*)(?: best (\d+))?  keys bought (\d+) -(\d+)  ([+-]\d+)$)re");
  static const std::regex summary(
      R"re(^summary  races \d+  completed \d+  gameover \d+  bonus \d+  chests \d+  coins [+-]\d+  \d+\.\d s(  stopped after \d+ frames, state \w+, level \d+)?$)re");
  Output o;
  std::istringstream in(text);
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_match(line, m, race)) {
      RaceLine r;
      r.race = std::stoi(m[1]);
      r.level = std::stoi(m[2]);
      r.name = m[3];
      r.bonus = m[4].matched;
      r.completed = m[5] == "completed";
      r.place = m[6];
      r.coins = std::stoi(m[7]);
      r.multiplier = m[8].matched ? std::stoi(m[8]) : 0;
      r.banked = m[9].matched ? std::stoll(m[9]) : 0;
      r.time = std::stod(m[10]);
      o.races.push_back(r);
    } else if (std::regex_match(line, m, chest)) {
      ChestLine c;
      std::istringstream prizes(m[1].str());
      for (int p; prizes >> p;) c.prizes.push_back(p);
      c.best = m[2].matched ? std::stoi(m[2]) : 0;
      c.keysBought = std::stoi(m[3]);
      c.spent = std::stoll(m[4]);
      c.banked = std::stoll(m[5]);
      o.chests.push_back(c);
    } else if (std::regex_match(line, summary)) {
      o.summaries.push_back(line);
    } else {
      o.unknown.push_back(line);
    }
  }
  return o;
}

}  // namespace apptest
