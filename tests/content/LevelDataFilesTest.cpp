// The level recipes and the segment kinds as the data files give them: the shipped files read
// whole and play as the game scene's levels, and each kind of fault is one error pointing at its
// file, line and field.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "content/ContentFolder.h"
#include "content/LevelCatalog.h"
#include "content/LevelRecipesFile.h"
#include "content/SegmentKindsFile.h"
#include "game/flow/LevelManager.h"
#include "tests/content/GameSceneFixture.h"
#include "tests/support/TempDir.h"

namespace {

using content::DataError;

// Binary mode keeps "\r\n" and zero bytes exactly as the test wrote them. The temporary stream
// closes at the end of its statement, so the text is on disk before the path is returned.
std::filesystem::path Write(const testsupport::TempDir& dir, const std::string& name, const std::string& text) {
  const std::filesystem::path file = dir.Path() / name;
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// Joins the errors for a failure message, so that a wrong count also shows which errors there
// were.
std::string Lines(const std::vector<DataError>& errors) {
  std::string out;
  for (const DataError& e : errors) out += e.ToString() + "\n";
  return out;
}

// A faulty text and the one error it must give. Lines count from 1, and the field is the first
// word of the faulty line, or "file" when the fault concerns the file as a whole.
struct FaultCase {
  const char* what;
  const char* text;
  int line;
  const char* field;
  const char* message;  // a part of the message
};

void ExpectOneError(const std::vector<DataError>& errors, const std::filesystem::path& file, const FaultCase& c) {
  // The count comes first because the checks below read errors[0]. It also means that one mistake
  // must not set off a second error.
  ASSERT_EQ(errors.size(), 1u) << Lines(errors);
  EXPECT_EQ(errors[0].file, file.string());
  EXPECT_EQ(errors[0].line, c.line);
  EXPECT_EQ(errors[0].field, c.field);
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
}

}  // namespace

TEST(LevelDataFiles, TheShippedFilesReadWithoutAFaultAndAreWhatTheGameScenePlays) {
  const content::LevelCatalogRead read = content::ReadLevelCatalog(content::ShippedLevelsFile(), content::ShippedSegmentsFile());
  ASSERT_TRUE(read.errors.empty()) << Lines(read.errors);
  contenttest::GameSceneFixture f;
  const game::LevelManager& levels = *f.Manager()->levelManager;
  std::vector<std::string> fromFile, played;
  // Recipe names already carry their "Level " or "Bonus " prefix, so they compare directly with
  // the template names.
  for (const content::LevelRecipe& r : read.catalog.recipes) fromFile.push_back(r.name);
  // Both lists are joined in this order to match the catalog, which holds normal and bonus recipes
  // in one list.
  for (const auto* list : {&levels.levels, &levels.bonusLevels})
    for (const engine::Template& t : *list) played.push_back(t.name);
  EXPECT_EQ(played, fromFile) << "normal levels first, then the bonus levels, each in the file's order";
  ASSERT_EQ(levels.levels.size(), 12u);
  EXPECT_EQ(levels.levels.front().name, "Level Meadow");
  EXPECT_EQ(levels.bonusLevels.back().name, "Bonus Sky Jump");
}

TEST(LevelDataFiles, AKindReadsEveryFieldThroughCommentsBlanksAndWindowsLineEnds) {
  testsupport::TempDir dir;
  // The text mixes "\r\n" endings, a blank line, a tab between numbers and a comment behind a
  // value, none of which may end up in a name or number.
  const auto file = Write(dir, "segments.txt",
                          "# a comment line\r\n\r\n"
                          "kind jump   # the name, then a comment\r\n"
                          "path straight 10\tramp 5 2 arc 20 90 left\r\n"
                          "solid 0 12\r\nsolid 14 end 3 wood noRails\r\n"
                          "coins 1 9 -1.5 1.5 4\r\nobstacle spinner\r\npoints 0.25 0.75\r\n"
                          "bridge 3\r\nwiden 2 8 4 10\r\ngap 12 14\r\n");
  const content::SegmentKindsRead read = content::ReadSegmentKinds(file);
  ASSERT_TRUE(read.errors.empty()) << Lines(read.errors);
  ASSERT_EQ(read.kinds.size(), 1u);
  const content::SegmentKind& k = read.kinds[0];
  EXPECT_EQ(k.name, "jump");
  EXPECT_EQ(read.lines[0], 3);
  // 10 + the ramp's slope (5 along, 2 up) + a quarter circle of radius 20.
  EXPECT_NEAR(k.curve.Length(), 10.0f + std::sqrt(29.0f) + 31.4159f, 1e-3f);
  ASSERT_EQ(k.solid.size(), 2u);
  // "solid 0 12" gives neither width nor rails, so the road's full width and edge rails are filled
  // in.
  EXPECT_EQ(k.solid[0].width, content::kRoadWidth);
  EXPECT_TRUE(k.solid[0].edgeRails);
  // The word "end" is stored as a marker instead of a distance, so the stretch reaches the path's
  // end whatever its length.
  EXPECT_EQ(k.solid[1].to, content::kToPathEnd);
  EXPECT_EQ(k.solid[1].width, 3.0f);
  EXPECT_FALSE(k.solid[1].edgeRails);
  ASSERT_EQ(k.coins.size(), 1u);
  // The five numbers of a coin line are from, to, the side at the start, the side at the end and
  // the count.
  EXPECT_EQ(k.coins[0].count, 4);
  EXPECT_EQ(k.coins[0].sideFrom, -1.5f);
  EXPECT_EQ(k.obstacle.name, "Spinner");
  EXPECT_EQ(k.pointA, 0.25f);
  EXPECT_EQ(k.bridgeWidth, 3.0f);
  ASSERT_EQ(k.widthChanges.size(), 1u);
  // In "widen 2 8 4 10" the first pair is the stretch and the second the widths, so the width goes
  // from 4 to 10.
  EXPECT_EQ(k.widthChanges[0].toWidth, 10.0f);
  EXPECT_EQ(k.rivalGap.second, 14.0f);
}

TEST(LevelDataFiles, EachFaultInTheSegmentKindsIsOneErrorOnItsLine) {
  // Faults that show only once a kind is complete, such as a lacking path or points without an
  // obstacle, are reported on its "kind" line. A path line that is present but wrong gives its own
  // error and not "has no path" as well. The control character case expects "?" in the message in
  // place of the raw byte.
  const FaultCase cases[] = {
      {"a field before any kind", "path straight 3\n", 1, "path", "before the first \"kind NAME\""},
      {"an unknown field", "kind a\npath straight 3\nwidth 4\n", 3, "width", "not a field"},
      {"a kind without a path", "kind a\ncoins 1 2 0 0 3\n", 1, "kind", "\"a\" has no path"},
      {"a kind named twice", "kind a\npath straight 3\nkind a\npath straight 4\n", 3, "kind", "\"a\" is already a kind"},
      {"a kind name with a blank", "kind a b\npath straight 3\n", 1, "kind", "one name"},
      {"a path given twice", "kind a\npath straight 3\npath straight 4\n", 3, "path", "given twice"},
      {"an unknown piece of path", "kind a\npath straight 3 loop 4\n", 2, "path", "\"loop\" is not a piece"},
      {"a piece without its numbers", "kind a\npath straight 3 arc 10 45\n", 2, "path", "\"arc\" is missing its numbers"},
      {"a word for a number", "kind a\npath straight x3\n", 2, "path", "\"x3\" is not a number"},
      {"not a finite number", "kind a\npath straight nan\n", 2, "path", "\"nan\" is not a number"},
      {"a straight of no length", "kind a\npath straight 0\n", 2, "path", "above 0"},
      {"an arc bending up", "kind a\npath arc 10 45 up\n", 2, "path", "left or right"},
      {"a solid stretch ending before it starts", "kind a\npath straight 9\nsolid 5 3\n", 3, "solid", "FROM < TO"},
      {"an unknown surface", "kind a\npath straight 9\nsolid 0 5 8 gold\n", 3, "solid", "\"gold\" is not a width"},
      {"no coins in a line", "kind a\npath straight 9\ncoins 1 2 0 0 0\n", 3, "coins", "\"0\" is not a count"},
      {"a coin line missing a number", "kind a\npath straight 9\ncoins 1 2 0 3\n", 3, "coins", "expects FROM TO"},
      {"an unknown obstacle", "kind a\npath straight 9\nobstacle posst\n", 3, "obstacle",
       "no obstacle is named \"posst\" (there are posts, spinner, hammer, slider)"},
      {"a point off the segment", "kind a\npath straight 9\nobstacle posts\npoints 0.2 1.5\n", 4, "points", "from 0 to 1"},
      {"points with no obstacle", "kind a\npath straight 9\npoints 0.2 0.5\n", 1, "kind", "no obstacle"},
      {"a bridge of no width", "kind a\npath straight 9\nbridge -1\n", 3, "bridge", "above 0"},
      {"a gap backwards", "kind a\npath straight 9\ngap 5 4\n", 3, "gap", "FROM < TO"},
      {"a control character in a name", "kind a\npath straight 9\nobstacle po\x1bsts\n", 3, "obstacle", "\"po?sts\""},
      {"no kind at all", "# nothing here\n", 1, "file", "no segment kind"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes into a folder of its own, so no file is carried over from the case before.
    testsupport::TempDir dir;
    const auto file = Write(dir, "segments.txt", c.text);
    ExpectOneError(content::ReadSegmentKinds(file).errors, file, c);
  }
}

TEST(LevelDataFiles, EachFaultInTheRecipesIsOneErrorOnItsLine) {
  // "end" is not in this set, yet recipes may use it: it is accepted as the closing word without
  // being a segment kind from the file.
  const std::set<std::string> kinds{"straight", "hills"};
  // Added behind each case's text, this gives the file its bonus level without moving the faulty
  // line. The faulty normal line must not also lead to "no normal level", although no sound one
  // remains in several cases.
  const std::string bonus = "bonus B: straight end\n";
  const FaultCase cases[] = {
      {"an unknown first word", "hard M: straight end\n", 1, "hard", "starts with normal or bonus"},
      {"no colon", "normal M straight end\n", 1, "normal", "NAME: segment"},
      {"no name", "normal : straight end\n", 1, "normal", "no name"},
      {"a misspelt segment", "normal M: straight strait hills end\n", 1, "normal", "\"M\": no segment kind is named \"strait\""},
      {"no run-out at the end", "normal M: straight hills\n", 1, "normal", "ends with \"end\""},
      {"no segment at all", "normal M:\n", 1, "normal", "ends with \"end\""},
      {"the run-out in the middle", "normal M: straight end hills end\n", 1, "normal", "(\"end\" comes last)"},
      {"a level named twice", "normal M: straight end\n\nnormal M: hills end\n", 3, "normal", "\"M\" is already a normal level"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const auto file = Write(dir, "levels.txt", c.text + bonus);
    ExpectOneError(content::ReadLevelRecipes(file, kinds).errors, file, c);
  }
  // A game needs levels of both sorts to play: the missing sort is named on the last line.
  testsupport::TempDir dir;
  const auto onlyBonus = Write(dir, "only-bonus.txt", "# bonus levels only\n" + bonus);
  ExpectOneError(content::ReadLevelRecipes(onlyBonus, kinds).errors, onlyBonus, {"", "", 2, "normal", "no normal level"});
  const auto onlyNormal = Write(dir, "only-normal.txt", "normal M: straight end\n");
  ExpectOneError(content::ReadLevelRecipes(onlyNormal, kinds).errors, onlyNormal, {"", "", 1, "bonus", "no bonus level"});
}

TEST(LevelDataFiles, SeveralFaultsAreEachReportedAndTheSoundLevelsKept) {
  testsupport::TempDir dir;
  const auto file = Write(dir, "levels.txt",
                          "normal A: straight end\nnormal B: strait end\nnormal C: hills end\nnormal D: hils straight end\n"
                          "bonus E: straight end\n");
  const content::LevelRecipesRead read = content::ReadLevelRecipes(file, {"straight", "hills"});
  // B and D each misspell one segment. Reading goes on after the first fault, so both are reported
  // in one pass.
  ASSERT_EQ(read.errors.size(), 2u) << Lines(read.errors);
  EXPECT_EQ(read.errors[0].line, 2);
  EXPECT_EQ(read.errors[1].line, 4);
  ASSERT_EQ(read.recipes.size(), 3u);
  // Faulty recipes leave no hole in the list: C moves up to index 1 but keeps its own file line,
  // 3.
  EXPECT_EQ(read.recipes[1].name, "Level C");
  EXPECT_EQ(read.recipes[1].line, 3);
  EXPECT_EQ(read.recipes[2].name, "Bonus E");
  EXPECT_TRUE(read.recipes[2].bonus);
}

TEST(LevelDataFiles, AFileThatCannotBeReadIsOneErrorAndNoLevel) {
  testsupport::TempDir dir;
  // The length is given because the text holds a zero byte. Without it the string would stop after
  // 23 characters and be an ordinary recipe line.
  const auto binary = Write(dir, "levels.bin", std::string("normal M: straight end\n\0\x01", 25));
  const auto missing = dir.Path() / "missing.txt";
  // Covers a file with binary content, a path where nothing exists and a path that is a folder.
  for (const auto& file : {binary, missing, dir.Path()}) {
    SCOPED_TRACE(file.string());
    const content::LevelRecipesRead read = content::ReadLevelRecipes(file, {"straight"});
    // The count must hold before errors[0] is read, and it shows that an unreadable file is not
    // also blamed for having no levels.
    ASSERT_EQ(read.errors.size(), 1u) << Lines(read.errors);
    EXPECT_EQ(read.errors[0].field, "file");
    EXPECT_TRUE(read.recipes.empty());
  }
  // The segment kinds unread, their error stands alone: the recipes are not blamed for naming
  // kinds that could not be read.
  const auto levels = Write(dir, "levels.txt", "normal M: straight hills end\nbonus B: straight end\n");
  // The recipes name "straight" and "hills", which would both be unknown if they were checked
  // against an empty set of kinds.
  const content::LevelCatalogRead read = content::ReadLevelCatalog(levels, missing);
  ASSERT_EQ(read.errors.size(), 1u) << Lines(read.errors);
  EXPECT_EQ(read.errors[0].ToString().rfind(missing.string() + ":1: file: cannot be read", 0), 0u) << read.errors[0].ToString();
}
