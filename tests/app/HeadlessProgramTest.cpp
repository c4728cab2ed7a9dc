// The built program played headless from the command line: its lines, its data folder, its
// analytics record, and the same bytes for the same seed and starting folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/HeadlessLaunch.h"
#include "tests/app/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using apptest::Limbrush;
using apptest::ProcessRun;

using apptest::StoredValues;

// Reads the file in text mode and drops the line ends. A file that cannot be opened gives an empty
// vector, just as an empty file does, because the first getline fails.
std::vector<std::string> FileLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs the program to its end and returns its exit status and output. Empty args leave the number
// of races, the seed and the bot to the program's defaults. The folder is written into the command
// line as it is, so its path must hold no spaces.
ProcessRun Headless(const std::string& args, const fs::path& folder) {
  return Limbrush("--headless " + args + " --data-dir " + folder.string());
}

// A data folder as the program leaves it, with these values stored: a starting point that is
// a race away from the chest room.
void Prime(const fs::path& folder, const std::map<std::string, long long>& values) {
  // A launch of one frame lets the program create prefs.db and its table itself, so the insert
  // below needs to know only the two columns. A failed ASSERT leaves Prime alone: the test that
  // called it goes on, already marked as failed.
  ASSERT_EQ(Headless("--frames 1", folder).status, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "prefs.db").c_str(), &db), SQLITE_OK);
  for (const auto& [key, value] : values) {
    // REPLACE matters because the launch above may already have stored a row for the key. The key
    // is pasted between single quotes, so it must not hold one itself.
    const std::string sql =
        "INSERT OR REPLACE INTO prefs (key, value) VALUES ('" + key + "', " + std::to_string(value) + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // The connection is closed before the program opens the same database again.
  sqlite3_close(db);
}

// With two keys stored, the one picked up in the first race is the third and opens the chest room.
// The coins are the amount the sum of banked coins starts from.
const std::map<std::string, long long> kTwoKeys{{"Key", 2}, {"Coin", 400}};

// What the program stores and records, copied into a fresh folder (no lock, no log).
void CopyGameData(const fs::path& from, const fs::path& to) {
  // Files the program has not written are skipped. copy_file throws when the target exists, so the
  // destination has to be a folder without these files.
  for (const char* name : {"prefs.db", "prefs.db.bak", "file.data", "analytics.jsonl"})
    if (fs::exists(from / name)) fs::copy_file(from / name, to / name);
}

}  // namespace

TEST(HeadlessProgram, PlaysOneRaceByDefaultAndStoresIt) {
  testsupport::TempDir data;
  const ProcessRun r = Headless("", data.Path());
  ASSERT_EQ(r.status, 0) << r.err;
  const apptest::Output out = apptest::ParseOutput(r.out);
  EXPECT_TRUE(out.unknown.empty()) << r.out;
  ASSERT_EQ(out.races.size(), 1u) << r.out;
  EXPECT_EQ(out.summaries.size(), 1u);
  // The first newline ends the race line, so the summary must follow it directly, with no chest
  // line between. rfind with position 0 matches only at the start of the text, which makes it a
  // prefix test.
  EXPECT_EQ(r.out.substr(r.out.find('\n') + 1).rfind("summary  races 1  completed 1", 0), 0u) << r.out;
  const apptest::RaceLine& race = out.races[0];
  EXPECT_EQ(race.race, 1);
  EXPECT_EQ(race.level, 1);
  EXPECT_TRUE(race.completed) << "the careful bot wins the first level";
  EXPECT_GT(race.time, 1.0);
  // The stored level is the next one to play: winning level 1 stores 2. A missing row would read
  // as 0 through operator[] and fail here as well.
  EXPECT_EQ(StoredValues(data.Path())["Level"], 2);
  // The whole list is compared, so the order counts and an extra record fails too. The folder is
  // fresh, which means the file holds this launch alone.
  EXPECT_EQ(FileLines(data.Path() / "analytics.jsonl"),
            (std::vector<std::string>{"{\"event\":\"GameplayStarted\"}", "{\"event\":\"LevelStarted\",\"level\":\"1\"}",
                                      "{\"event\":\"LevelCompleted\"}"}));
}

TEST(HeadlessProgram, FramesEndTheSummaryWhereverThePlayIs) {
  testsupport::TempDir data;
  const ProcessRun r = Headless("--frames 3000", data.Path());
  ASSERT_EQ(r.status, 0) << r.err;
  const apptest::Output out = apptest::ParseOutput(r.out);
  EXPECT_TRUE(out.unknown.empty()) << r.out;
  // At 60 frames a second 3000 frames are 50 s, and the number of races that fit is left open.
  // Only the frame count in the summary is fixed; the state and level depend on where play stood.
  EXPECT_GE(out.races.size(), 1u) << "50 s of game time hold a race";
  ASSERT_EQ(out.summaries.size(), 1u);
  EXPECT_TRUE(std::regex_search(out.summaries[0], std::regex("  stopped after 3000 frames, state \\w+, level \\d+$")))
      << out.summaries[0];
}

TEST(HeadlessProgram, BankedCoinsAndTheAnalyticsRecordAddUpAcrossLaunches) {
  testsupport::TempDir data;
  Prime(data.Path(), kTwoKeys);
  std::vector<apptest::RaceLine> races;
  std::vector<apptest::ChestLine> rooms;
  // The launches share one folder and play 2 + 1 + 1 = 4 races. In the joined list index 2 is
  // therefore the lost race and index 3 the race that follows it in a new process.
  const char* launches[] = {"--levels 2", "--levels 1 --bot-skill lose", "--levels 1 --seed 3"};
  for (const char* args : launches) {
    const ProcessRun r = Headless(args, data.Path());
    ASSERT_EQ(r.status, 0) << args << ": " << r.err;
    const apptest::Output out = apptest::ParseOutput(r.out);
    EXPECT_TRUE(out.unknown.empty()) << r.out;
    races.insert(races.end(), out.races.begin(), out.races.end());
    rooms.insert(rooms.end(), out.chests.begin(), out.chests.end());
  }
  ASSERT_EQ(races.size(), 4u);
  ASSERT_EQ(rooms.size(), 1u) << "the third key after the first race";

  // Rebuilds the stored total from the printed lines: the 400 coins at the start, plus what each
  // race banked, plus the net result of the chest room.
  long long banked = kTwoKeys.at("Coin");
  for (const apptest::RaceLine& r : races) banked += r.banked;
  for (const apptest::ChestLine& c : rooms) {
    long long prizes = c.best;
    for (int p : c.prizes) prizes += p;
    // A room banks its prizes less the price of the keys bought. Prizes of 20 and 30 with a best
    // prize of 100 and 100 spent would give 50. The best prize is 0 when the line names none.
    EXPECT_EQ(c.banked, prizes - c.spent);
    banked += c.banked;
  }
  EXPECT_EQ(StoredValues(data.Path()).at("Coin"), banked);
  EXPECT_FALSE(races[2].completed) << "the losing launch";
  EXPECT_EQ(races[2].banked, 0);
  EXPECT_EQ(races[2].level, races[3].level) << "a game over does not advance the level";
  // The last launch runs with seed 3 and still gets the same template, so the replayed level does
  // not hang on the seed.
  EXPECT_EQ(races[2].name, races[3].name) << "it replays the same template";

  // One GameplayStarted per launch; per race one LevelStarted with its level, and one
  // LevelCompleted, the game-over screen's included.
  int started = 0, completed = 0;
  std::vector<std::string> levelsStarted;
  const std::regex levelStarted("^\\{\"event\":\"LevelStarted\",\"level\":\"(\\d+)\"\\}$");
  for (const std::string& line : FileLines(data.Path() / "analytics.jsonl")) {
    std::smatch m;
    if (line == "{\"event\":\"GameplayStarted\"}") ++started;
    else if (line == "{\"event\":\"LevelCompleted\"}") ++completed;
    else if (std::regex_match(line, m, levelStarted)) levelsStarted.push_back(m[1]);
    else ADD_FAILURE() << "unexpected record line: " << line;
  }
  EXPECT_EQ(started, 3);
  EXPECT_EQ(completed, 4);
  ASSERT_EQ(levelsStarted.size(), races.size());
  // Records are appended in the order of play, across launches too, so entry i belongs to race i.
  for (size_t i = 0; i < races.size(); ++i) EXPECT_EQ(levelsStarted[i], std::to_string(races[i].level)) << i;
}

TEST(HeadlessProgram, SameSeedAndFolderGiveTheSameBytesAndStore) {
  testsupport::TempDir start, a, b, other;
  // One folder is primed and then copied, so the three runs start from the same stored data. Each
  // needs a folder of its own because a run changes what is stored there.
  Prime(start.Path(), kTwoKeys);
  for (const testsupport::TempDir* copy : {&a, &b, &other}) CopyGameData(start.Path(), copy->Path());

  // A race, then the third key and its chest room.
  const ProcessRun first = Headless("--levels 1 --seed 7", a.Path());
  const ProcessRun second = Headless("--levels 1 --seed 7", b.Path());
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(apptest::ParseOutput(first.out).chests.size(), 1u) << first.out;
  // The stores are compared by their rows, not by the bytes of the database files.
  EXPECT_EQ(StoredValues(a.Path()), StoredValues(b.Path()));
  EXPECT_EQ(FileLines(a.Path() / "analytics.jsonl"), FileLines(b.Path() / "analytics.jsonl"));

  // The chests' prizes are game draws: another seed draws others.
  const ProcessRun reseeded = Headless("--levels 1 --seed 8", other.Path());
  ASSERT_EQ(reseeded.status, 0);
  EXPECT_NE(reseeded.out, first.out);
}

TEST(HeadlessProgram, JsonLinesCarryWhatTheTextLinesSay) {
  testsupport::TempDir text, json;
  Prime(text.Path(), kTwoKeys);
  Prime(json.Path(), kTwoKeys);
  const ProcessRun plain = Headless("--levels 1", text.Path());
  const ProcessRun lines = Headless("--levels 1 --json", json.Path());
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(lines.status, 0);
  const apptest::Output out = apptest::ParseOutput(plain.out);
  std::vector<std::string> jsonLines;
  std::istringstream in(lines.out);
  for (std::string line; std::getline(in, line);) jsonLines.push_back(line);
  // One JSON line for each race and each chest room, plus one for the summary.
  ASSERT_EQ(jsonLines.size(), out.races.size() + out.chests.size() + 1);

  const std::regex race(
      "^\\{\"race\":(\\d+),\"level\":(\\d+),\"template\":\"([^\"]*)\",\"bonus\":(true|false),\"outcome\":\"(completed|"
      "gameover)\",\"place\":(\\d+),\"coins\":(\\d+),\"multiplier\":(\\d+),\"banked\":(-?\\d+),\"time\":(\\d+\\.\\d)\\}$");
  const std::regex chest(
      "^\\{\"chest\":\\d+,\"prizes\":\\[[0-9,]*\\],\"best\":(\\d+|null),\"keys_bought\":\\d+,\"spent\":\\d+,\"banked\":-?\\d+\\}$");
  size_t r = 0;
  // Leaves out the last line, the summary, which is checked after the loop. Writing i + 1 on the
  // left avoids the wrap that size() - 1 has on an empty vector.
  for (size_t i = 0; i + 1 < jsonLines.size(); ++i) {
    std::smatch m;
    if (std::regex_match(jsonLines[i], m, race)) {
      // Checked before the index is used: a surplus JSON race line ends the test here instead of
      // reading past the end of the races.
      ASSERT_LT(r, out.races.size());
      const apptest::RaceLine& t = out.races[r++];
      EXPECT_EQ(std::stoi(m[1]), t.race);
      EXPECT_EQ(std::stoi(m[2]), t.level);
      EXPECT_EQ(m[3].str(), t.name);
      EXPECT_EQ(m[4] == "true", t.bonus);
      EXPECT_EQ(m[5] == "completed", t.completed);
      EXPECT_EQ(std::stoll(m[9]), t.banked);
      EXPECT_DOUBLE_EQ(std::stod(m[10]), t.time);
    } else {
      EXPECT_TRUE(std::regex_match(jsonLines[i], chest)) << jsonLines[i];
    }
  }
  // Together with the line count above, this means the remaining lines are exactly as many as the
  // chest rooms of the text run.
  EXPECT_EQ(r, out.races.size());
  EXPECT_EQ(out.chests.size(), 1u);
  EXPECT_EQ(jsonLines.back().rfind("{\"summary\":true,\"races\":1,", 0), 0u) << jsonLines.back();
}
