// The data files from the command line: --check-content, --levels-file, and a broken file that
// never plays. Each fault is one line on standard error, FILE:LINE: field: message.
#include <gtest/gtest.h>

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

const fs::path kShippedData = fs::path(LIMBRUSH_BINARY).parent_path() / "data";

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped recipes with one line changed (from its first words) or one added at the top.
fs::path Recipes(const testsupport::TempDir& dir, const std::string& from, const std::string& to) {
  std::string text = Read(kShippedData / "levels.txt");
  if (from.empty()) {
    text = to + "\n" + text;
  } else {
    const size_t at = text.find(from);
    if (at == std::string::npos) ADD_FAILURE() << "the shipped recipes have no '" << from << "'";
    else text.replace(at, from.size(), to);
  }
  const fs::path file = dir.Path() / "levels.txt";
  std::ofstream(file) << text;
  return file;
}

int LineOf(const fs::path& file, const std::string& start) {
  std::ifstream in(file);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    if (line.rfind(start, 0) == 0) return n;
  }
  return 0;
}

// A program copied elsewhere, as an install puts it, reads the data files beside it.
ProcessRun RunCopy(const fs::path& program, const std::string& args) {
  testsupport::TempDir scratch;
  const fs::path err = scratch.Path() / "err";
  ProcessRun r;
  FILE* p = popen((program.string() + " " + args + " 2>" + err.string()).c_str(), "r");
  for (int c; (c = fgetc(p)) != EOF;) r.out += static_cast<char>(c);
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = Read(err);
  return r;
}

}  // namespace

TEST(ContentFiles, TheShippedDataPassesEveryCheck) {
  const ProcessRun r = Limbrush("--check-content");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
}

TEST(ContentFiles, AMisspeltSegmentIsNamedWithItsFileAndLineAndNeverPlays) {
  testsupport::TempDir dir;
  const fs::path file = Recipes(dir, "normal Brook: straight sBend", "normal Brook: straight sbend");
  const std::string expected = file.string() + ":" + std::to_string(LineOf(file, "normal Brook")) +
                               ": normal: \"Brook\": no segment kind is named \"sbend\"\n";
  const ProcessRun checked = Limbrush("--check-content " + file.string());
  EXPECT_EQ(checked.status, 2);
  EXPECT_EQ(checked.err, expected);

  // Played, the same line and status, before the data folder is even made.
  const fs::path data = dir.Path() / "data";
  for (const std::string mode : {"--headless --levels 1", "--frames 1"}) {
    SCOPED_TRACE(mode);
    const ProcessRun played = Limbrush(mode + " --levels-file " + file.string() + " --data-dir " + data.string());
    EXPECT_EQ(played.status, 2);
    EXPECT_EQ(played.err, expected);
    EXPECT_EQ(played.out, "");
    EXPECT_FALSE(fs::exists(data));
  }
}

TEST(ContentFiles, ALevelAddedToTheRecipesPlaysWithoutARebuild) {
  testsupport::TempDir dir;
  const fs::path file = Recipes(dir, "", "normal Dunes: straight hills fan hills curveLeft straight end");
  const ProcessRun checked = Limbrush("--check-content " + file.string());
  EXPECT_EQ(checked.status, 0) << checked.err;
  const ProcessRun played =
      Limbrush("--headless --levels 2 --levels-file " + file.string() + " --data-dir " + (dir.Path() / "data").string());
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.out.rfind("race 1  level 1  \"dunes\"  completed", 0), 0u) << played.out;
  EXPECT_NE(played.out.find("race 2  level 2  \"meadow\""), std::string::npos) << played.out;
}

// The content rules over the levels as built, through data files beside a copy of the program:
// a level whose moving obstacle stands on the finish line is named at its recipe's line.
TEST(ContentFiles, TheContentRulesOfABuiltLevelPointAtItsRecipeLine) {
  testsupport::TempDir dir;
  fs::copy_file(LIMBRUSH_BINARY, dir.Path() / "limbrush");
  fs::create_directory(dir.Path() / "data");
  std::ofstream(dir.Path() / "data" / "segments.txt")
      << Read(kShippedData / "segments.txt") << "\nkind spinnerAtTheEnd\npath straight 40\nobstacle spinner\npoints 0.99 0.98\n";
  std::ofstream(dir.Path() / "data" / "levels.txt") << "# two levels\nnormal Short: straight spinnerAtTheEnd end\nbonus B: straight end\n";
  const ProcessRun r = RunCopy(dir.Path() / "limbrush", "--check-content");
  EXPECT_EQ(r.status, 2);
  const std::string levels = (dir.Path() / "data" / "levels.txt").string();
  EXPECT_NE(r.err.find(levels + ":2: Level Short: finish at 'Level Short/Segment spinnerAtTheEnd/Obstacle Point A': a moving obstacle"),
            std::string::npos)
      << r.err;
}
