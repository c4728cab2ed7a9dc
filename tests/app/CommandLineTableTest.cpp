// What a user can type: every option with values it must refuse and values at the edge of what
// it takes, and the environment variables that choose the data folder. A refusal is one line on
// standard error, status 2, nothing on standard output and nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using apptest::Limbrush;
using apptest::Lines;
using apptest::ProcessRun;

int Warnings(const std::string& err) {
  int n = 0;
  for (size_t at = err.find("[warning]"); at != std::string::npos; at = err.find("[warning]", at + 1)) ++n;
  return n;
}

TEST(CommandLineTable, ValuesAnOptionCannotTakeAreOneLineStatusTwoAndWriteNothing) {
  const char* const refused[] = {
      // unknown options and stray words
      "--bogus", "-x", "stray", "--headless stray",
      // a value missing, or given twice
      "--seed", "--frames", "--levels", "--size", "--scene", "--data-dir", "--screenshot", "--bot-skill",
      "--seed 1 --seed 2", "--frames 1 --frames 2",
      // --seed: an unsigned 64-bit number
      "--seed x", "--seed 1.5", "--seed 1,5", "--seed 7up", "--seed -1", "--seed 18446744073709551616",
      "--seed 99999999999999999999999", "--seed ''", "--seed ' 1'", "--seed +1", "--seed 0x10",
      // --frames: 0 to 2^40
      "--frames -1", "--frames 1099511627777", "--frames 1e3", "--frames 10s", "--frames ''",
      // --levels: 1 to 2^40
      "--levels 0", "--levels -1", "--levels 1099511627777", "--levels two",
      // --levels-file: a file to play; --check-content plays nothing, so it takes no way of playing
      "--levels-file", "--levels-file ''", "--check-content --headless", "--check-content --levels-file x",
      "--check-content --data-dir x", "--check-content a b",
      // counts are decimal digits and nothing else
      "--levels 0x10", "--levels ' 2'", "--levels '2 '", "--levels +5", "--levels 1e3", "--frames 0x10",
      "--frames ' 2'", "--frames +5", "--frames 010x",
      // --size: WIDTHxHEIGHT, each 1 to 16384
      "--size 0x960", "--size 540x0", "--size -540x960", "--size 16385x960", "--size 540x16385", "--size 540",
      "--size x960", "--size 540x", "--size 540x960x2", "--size 540X960", "--size 99999999999999999999x1",
      "--size ''",
      // --bot-skill: careful, sloppy or lose
      "--bot-skill reckless", "--bot-skill ''", "--bot-skill CAREFUL",
      // flags take no value but a truth value
      "--json=maybe", "--headless=sometimes",
      // --data-dir: a folder, or somewhere one can be made
      "--data-dir ''", "--data-dir FILE", "--data-dir FILE/below",
      // --scene: a scene there is, found out before the data folder is made
      "--scene nowhere", "--scene ''",
      // --ui-dump: a file to write
      "--ui-dump", "--ui-dump ''",
      // --monkey and --minutes: minutes above 0, at most 100000; the bot's options and the other
      // lengths of a run do not go with it
      "--monkey --minutes 0", "--monkey --minutes -1", "--monkey --minutes ''", "--monkey --minutes ten",
      "--monkey --minutes 5s", "--monkey --minutes nan", "--monkey --minutes inf", "--monkey --minutes 1e999",
      "--monkey --minutes 100001", "--monkey --minutes ' 5'", "--monkey --minutes", "--monkey --minutes 1 --minutes 2",
      "--minutes 5", "--monkey --levels 2", "--monkey --frames 10", "--monkey --bot-skill lose", "--monkey --json",
      "--monkey=maybe",
  };
  for (const char* args : refused) {
    SCOPED_TRACE(args);
    testsupport::TempDir scratch;
    const fs::path data = scratch.Path() / "data";
    const fs::path file = scratch.Path() / "FILE";
    std::ofstream(file) << "x";
    std::string line = args;
    if (const size_t at = line.find("FILE"); at != std::string::npos) line.replace(at, 4, file.string());
    const bool namesFolder = line.find("--data-dir") != std::string::npos;
    const ProcessRun r = Limbrush("--headless " + (namesFolder ? "" : "--data-dir " + data.string() + " ") + line);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("limbrush: ", 0), 0u) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(fs::exists(data)) << "nothing written";
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
  }
}

TEST(CommandLineTable, ValuesAtTheEdgeOfWhatAnOptionTakesArePlayed) {
  const char* const taken[] = {
      "--seed 0", "--seed 18446744073709551615", "--frames 0", "--frames 1 --levels 1099511627776",
      "--frames 1 --size 1x1", "--frames 1 --size 16384x16384", "--frames 1 --size 1x16384", "--frames 1 --bot-skill lose",
      "--frames 1 --bot-skill sloppy", "--frames 1 --json", "--frames 1 --json=false", "--frames 1 --headless=true",
      "--monkey --minutes 0.01", "--monkey --minutes 1e-2 --seed 18446744073709551615",
  };
  for (const char* args : taken) {
    SCOPED_TRACE(args);
    testsupport::TempDir data;
    const ProcessRun r = Limbrush(std::string("--headless --data-dir ") + data.Str() + " " + args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Warnings(r.err), 0) << r.err;
    EXPECT_FALSE(r.out.empty());
    EXPECT_TRUE(fs::exists(data.Path() / "prefs.db"));
  }
}

TEST(CommandLineTable, TheEnvironmentChoosesTheDataFolderOrPlaysInMemoryWithOneWarning) {
  struct Case {
    const char* name;
    std::string env;      // "$T" is the scratch folder; every other variable of the three is unset
    std::string args;     // after --headless --frames 2
    int status;
    std::string where;    // where prefs.db must be (under $T), "" for nowhere
    int warnings;
  };
  const Case cases[] = {
      {"LIMBRUSH_DATA_DIR", "LIMBRUSH_DATA_DIR=$T/env HOME=$T/home", "", 0, "env", 0},
      {"LIMBRUSH_DATA_DIR made with its parents", "LIMBRUSH_DATA_DIR=$T/a/b/c", "", 0, "a/b/c", 0},
      {"LIMBRUSH_DATA_DIR relative to where the game starts", "LIMBRUSH_DATA_DIR=rel", "", 0, "rel", 0},
      {"LIMBRUSH_DATA_DIR on a file", "LIMBRUSH_DATA_DIR=$T/FILE HOME=$T/home", "", 2, "", 0},
      {"LIMBRUSH_DATA_DIR under a file", "LIMBRUSH_DATA_DIR=$T/FILE/x HOME=$T/home", "", 2, "", 0},
      {"an empty LIMBRUSH_DATA_DIR counts as unset", "LIMBRUSH_DATA_DIR= HOME=$T/home", "", 0, "home/.local/share/limbrush", 0},
      {"the option before the variable", "LIMBRUSH_DATA_DIR=$T/FILE", "--data-dir $T/opt", 0, "opt", 0},
      {"an absolute XDG_DATA_HOME", "XDG_DATA_HOME=$T/xdg HOME=$T/home", "", 0, "xdg/limbrush", 0},
      {"a relative XDG_DATA_HOME is passed over", "XDG_DATA_HOME=xdg HOME=$T/home", "", 0, "home/.local/share/limbrush", 0},
      {"XDG_DATA_HOME on a file", "XDG_DATA_HOME=$T/FILE HOME=$T/home", "", 0, "", 1},
      {"HOME on a file", "HOME=$T/FILE", "", 0, "", 1},
      {"no HOME and no XDG_DATA_HOME", "", "", 0, "", 1},
      {"a relative HOME", "HOME=home", "", 0, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir scratch;
    std::ofstream(scratch.Path() / "FILE") << "x";
    auto expand = [&](std::string s) {
      for (size_t at = 0; (at = s.find("$T", at)) != std::string::npos; at += scratch.Str().size())
        s.replace(at, 2, scratch.Str());
      return s;
    };
    const std::string env =
        "cd " + scratch.Str() + " && env -u LIMBRUSH_DATA_DIR -u XDG_DATA_HOME -u HOME " + expand(c.env);
    const ProcessRun r = Limbrush("--headless --frames 2 " + expand(c.args), env);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(Warnings(r.err), c.warnings) << r.err;
    if (c.status == 2) {
      EXPECT_EQ(Lines(r.err), 1) << r.err;
    }
    // Nothing but the file the case made, and the folder it names.
    int entries = 0;
    for (const auto& e : fs::recursive_directory_iterator(scratch.Path()))
      if (e.is_regular_file() && e.path().filename() == "prefs.db") {
        ++entries;
        EXPECT_EQ(fs::relative(e.path().parent_path(), scratch.Path()).string(), c.where);
      }
    EXPECT_EQ(entries, c.where.empty() ? 0 : 1) << "prefs.db is made where the rules say and nowhere else";
  }
}

}  // namespace
