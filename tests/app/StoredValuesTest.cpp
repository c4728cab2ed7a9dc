// A data folder whose stored values are out of range, of the wrong type or too big for 32 bits,
// played through a race by the headless loop: each reads as the game's rule says (a level or a
// session below 1 as 1, coins and keys below 0 as 0, a template index out of range re-picked and
// stored, a skin that does not exist as the first, anything that is no 32-bit integer as its
// default), with one warning where the store was damaged, and every count saturates instead of
// wrapping. UndefinedBehaviorSanitizer watches the sums in the sanitizer run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <optional>
#include <string>

#include "platform/store/DataFolder.h"
#include "platform/store/Storage.h"
#include "tests/app/HeadlessLaunch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Every value the first race's line and the store after it can be checked against. Unset
// fields are not checked.
struct After {
  std::optional<int> raceLevel = {};  // the level the race line shows
  std::optional<long long> level = {};
  std::optional<long long> session = {};
  std::optional<long long> levelIndexBelow = {};
  std::optional<long long> coinMinusBanked = {};  // for "Coin": the total after less the race's banking
  std::optional<long long> key = {};
  std::optional<long long> skinIndex = {};
};

struct Case {
  const char* name;
  const char* key;
  const char* sqlValue;  // as SQL writes it: 0, -7, 'abc', 1.5, x'00ff', 2147483648
  int warnings;          // from the store and the game, at the start of the launch
  After after;
};

constexpr long long kMax = INT_MAX;

const Case kCases[] = {
    {"level zero", "Level", "0", 0, {.raceLevel = 1, .level = 2}},
    {"level negative", "Level", "-7", 0, {.raceLevel = 1, .level = 2}},
    {"level at the lowest 32-bit value", "Level", "-2147483648", 0, {.raceLevel = 1, .level = 2}},
    {"level at the top saturates", "Level", "2147483647", 0, {.raceLevel = INT_MAX, .level = kMax, .session = 2}},
    {"level as text", "Level", "'seven'", 1, {.raceLevel = 1, .level = 2}},
    {"level as a real", "Level", "1.5", 1, {.raceLevel = 1, .level = 2}},
    {"level as a blob", "Level", "x'00ff'", 1, {.raceLevel = 1, .level = 2}},
    {"level past 32 bits", "Level", "2147483648", 1, {.raceLevel = 1, .level = 2}},
    {"level below 32 bits", "Level", "-2147483649", 1, {.raceLevel = 1, .level = 2}},
    {"session zero", "Session", "0", 0, {.raceLevel = 1, .session = 2}},
    {"session negative", "Session", "-3", 0, {.raceLevel = 1, .session = 2}},
    {"session at the top saturates", "Session", "2147483647", 0, {.level = 2, .session = kMax}},
    {"session as text", "Session", "'x'", 1, {.session = 2}},
    {"template index past the list", "LevelIndex", "99", 1, {.raceLevel = 1, .levelIndexBelow = 99}},
    {"template index negative", "LevelIndex", "-1", 1, {.raceLevel = 1, .levelIndexBelow = 99}},
    {"template index past 32 bits", "LevelIndex", "9999999999", 1, {.raceLevel = 1, .levelIndexBelow = 99}},
    {"coins negative", "Coin", "-40", 0, {.coinMinusBanked = 0}},
    {"coins at the top stay there", "Coin", "2147483647", 0, {.coinMinusBanked = std::nullopt}},
    {"coins just under the top stop at it", "Coin", "2147483637", 0, {.coinMinusBanked = std::nullopt}},
    {"coins as text", "Coin", "'lots'", 1, {.coinMinusBanked = 0}},
    {"coins past 32 bits", "Coin", "4294967296", 1, {.coinMinusBanked = 0}},
    {"keys negative", "Key", "-3", 0, {.key = 1}},
    {"keys at the top saturate, and the chest room spends them", "Key", "2147483647", 0, {.key = 0}},
    {"keys as a real", "Key", "2.5", 1, {.key = 1}},
    {"skin past the list", "SkinIndex", "7", 1, {.skinIndex = 0}},
    {"skin negative", "SkinIndex", "-1", 1, {.skinIndex = 0}},
    {"skin as a blob", "SkinIndex", "x'01'", 1, {.skinIndex = 0}},
    {"level-up flag out of range", "LevelUp", "5", 0, {.raceLevel = 1, .level = 2}},
    {"level-up flag as text", "LevelUp", "'yes'", 1, {.raceLevel = 1, .level = 2}},
};

void Store(const std::string& folder, const char* key, const char* sqlValue) {
  // A store of the game's own making, then the value written past it, as a damaged file holds it.
  { engine::Storage storage(engine::ResolveDataFolder(folder, engine::Environment::FromMap({}))); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder + "/prefs.db").c_str(), &db), SQLITE_OK);
  const std::string sql = std::string("INSERT OR REPLACE INTO prefs (key, value) VALUES ('") + key + "', " + sqlValue + ")";
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

long long StoredAfter(const std::string& folder, const char* key, int defaultValue) {
  engine::Storage storage(engine::ResolveDataFolder(folder, engine::Environment::FromMap({})));
  return storage.Prefs().GetInt(key, defaultValue);
}

// Test names and failure messages show the case by its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class StoredValues : public testing::TestWithParam<Case> {};

TEST_P(StoredValues, ReadAsTheRuleSaysAndThePlayGoesOn) {
  const Case& c = GetParam();
  testsupport::TempDir dir;
  Store(dir.Str(), c.key, c.sqlValue);
  app::Options options = apptest::HeadlessOptions(1);
  options.frames = 60 * 120;
  testsupport::LogCapture log;
  const apptest::Launch launch = apptest::PlayHeadless(dir.Str(), options, {});
  ASSERT_EQ(launch.status, 0) << launch.out;
  EXPECT_EQ(log.Count(spdlog::level::warn), c.warnings);
  EXPECT_EQ(log.Count(spdlog::level::err), 0);
  if (c.warnings == 1) {
    EXPECT_EQ(log.Count(spdlog::level::warn, c.key), 1) << "the warning names the key";
  }

  const apptest::Output out = apptest::ParseOutput(launch.out);
  ASSERT_EQ(out.races.size(), 1u) << launch.out;
  const apptest::RaceLine& race = out.races[0];
  EXPECT_TRUE(race.completed) << launch.out;
  const After& a = c.after;
  const std::string folder = dir.Str();
  const auto expect = [&](const std::optional<long long>& wanted, const char* key) {
    if (wanted) {
      EXPECT_EQ(StoredAfter(folder, key, -99), *wanted) << key;
    }
  };
  if (a.raceLevel) {
    EXPECT_EQ(race.level, *a.raceLevel);
  }
  expect(a.level, "Level");
  expect(a.session, "Session");
  expect(a.key, "Key");
  expect(a.skinIndex, "SkinIndex");
  if (a.levelIndexBelow) {
    const long long index = StoredAfter(folder, "LevelIndex", -99);
    EXPECT_GE(index, 0) << "re-picked and stored";
    EXPECT_LT(index, *a.levelIndexBelow);
  }
  if (std::string(c.key) == "Coin") {
    const long long coin = StoredAfter(folder, "Coin", -99);
    if (a.coinMinusBanked) {
      EXPECT_EQ(coin - race.banked, *a.coinMinusBanked) << "the damaged total read as 0, then the race banked";
    } else {
      EXPECT_EQ(coin, kMax) << "a full purse stays full";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StoredValues, testing::ValuesIn(kCases), [](const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

}  // namespace
