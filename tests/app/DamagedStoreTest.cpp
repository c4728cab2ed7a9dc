// The program started on a data folder whose prefs.db is not a store of this game any more: a
// text file, another application's SQLite database, an empty file, garbage, one damaged page.
// It plays, says so in one warning, keeps the file aside as it was, and goes on from the last
// good copy when there is one, or from a new store. An empty file with no copy beside it is a
// store not yet begun: it is initialised without a word.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using apptest::Limbrush;
using apptest::ProcessRun;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

long long StoredLevel(const fs::path& folder) {
  sqlite3* db = nullptr;
  long long level = -1;
  if (sqlite3_open_v2((folder / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Level'", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      level = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return level;  // -1: no such row (a new store)
}

int Warnings(const std::string& err) {
  int n = 0;
  for (size_t at = err.find("[warning]"); at != std::string::npos; at = err.find("[warning]", at + 1)) ++n;
  return n;
}

struct Damage {
  const char* name;
  void (*apply)(const fs::path& prefs);
  bool quietWithoutCopy;  // an empty file is a store not begun yet
};

const Damage kDamages[] = {
    {"a text file", [](const fs::path& p) { WriteBytes(p, "Level=9\nCoin=99999\n"); }, false},
    {"another application's database",
     [](const fs::path& p) {
       fs::remove(p);
       Sql(p, "PRAGMA application_id = 1234; CREATE TABLE contacts (name TEXT, phone TEXT);"
              "INSERT INTO contacts VALUES ('Ada', '123');");
     },
     false},
    {"another application's table of the same name",
     [](const fs::path& p) {
       fs::remove(p);
       Sql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER); INSERT INTO prefs VALUES ('Level', 40);");
     },
     false},
    {"garbage", [](const fs::path& p) { WriteBytes(p, std::string(8192, '\xA5')); }, false},
    {"one damaged page",
     [](const fs::path& p) {
       std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
       f.seekp(4096);
       f.write(std::string(4096, '\x5A').data(), 4096);
     },
     false},
    {"an empty file", [](const fs::path& p) { WriteBytes(p, ""); }, true},
};

// Test names and failure messages show the case by its name.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, TheProgramPlaysOnWithOneWarningFromTheLastGoodCopyOrANewStore) {
  const Damage& damage = GetParam();
  {
    for (bool withCopy : {true, false}) {
      SCOPED_TRACE(std::string(damage.name) + (withCopy ? ", with the last good copy" : ", without a copy"));
      testsupport::TempDir data;
      const fs::path prefs = data.Path() / "prefs.db";
      const ProcessRun first = Limbrush("--headless --levels 1 --data-dir " + data.Str());
      ASSERT_EQ(first.status, 0) << first.err;
      ASSERT_EQ(StoredLevel(data.Path()), 2);
      if (!withCopy) fs::remove(data.Path() / "prefs.db.bak");
      damage.apply(prefs);
      const std::string damaged = ReadBytes(prefs);

      const ProcessRun next = Limbrush("--headless --frames 2 --data-dir " + data.Str());
      EXPECT_EQ(next.status, 0) << next.err;
      const bool quiet = damage.quietWithoutCopy && !withCopy;
      EXPECT_EQ(Warnings(next.err), quiet ? 0 : 1) << next.err;
      if (!quiet) {
        EXPECT_NE(next.err.find("prefs.db"), std::string::npos) << "the warning names the file";
      }
      if (quiet) {
        EXPECT_FALSE(fs::exists(data.Path() / "prefs.db.broken"));
      } else {
        EXPECT_EQ(ReadBytes(data.Path() / "prefs.db.broken"), damaged) << "kept aside as it was";
      }
      EXPECT_EQ(StoredLevel(data.Path()), withCopy ? 2 : -1)
          << (withCopy ? "the progress comes back from the last good copy" : "a new store");

      // The store left behind is sound: the launch after it says nothing.
      const ProcessRun third = Limbrush("--headless --frames 2 --data-dir " + data.Str());
      EXPECT_EQ(third.status, 0);
      EXPECT_EQ(Warnings(third.err), 0) << third.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStore, testing::ValuesIn(kDamages), [](const testing::TestParamInfo<Damage>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace
