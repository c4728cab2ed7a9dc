/*
 * Runs ResolveDataFolder over tables of cases and checks for three outcomes: Ok with a folder that
 * exists, InMemory, and UsageError. Each case gets a fresh TempDir, and the "$T" marks in its
 * option and variables are expanded against that folder just before the call, so the tables can be
 * written before any folder exists. Listings of the folder show that a path that is refused or
 * cannot be used leaves nothing behind. The last test hands the result on to a Storage and uses it
 * without a folder.
 */
#include "platform/store/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/store/Storage.h"
#include "tests/platform/store/StoreTestHelpers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderResult;
using engine::Environment;
using engine::ResolveDataFolder;
using testsupport::TempDir;

// "$T" in a case stands for the test's temporary folder.
std::string Expand(std::string text, const TempDir& dir) {
  // The search starts from the beginning after each replacement, so the folder's own path must not
  // contain "$T", or the loop would not end. With the folder /tmp/x, "$T/a" becomes "/tmp/x/a".
  for (size_t at; (at = text.find("$T")) != std::string::npos;) text.replace(at, 2, dir.Str());
  return text;
}

// Only values are expanded; names go through as they are. The variables travel in a map, so a case
// leaves those of the test process alone.
Environment EnvironmentOf(const std::map<std::string, std::string>& variables, const TempDir& dir) {
  std::map<std::string, std::string> expanded;
  for (const auto& [name, value] : variables) expanded[name] = Expand(value, dir);
  return Environment::FromMap(std::move(expanded));
}

// "/dddd" n times: short names, a long path.
std::string NestedFolders(int n) {
  // Each round adds 5 characters: 1000 rounds make 5000, past Linux's limit of 4096 for a path,
  // while each name stays far below the 255 allowed for one.
  std::string path;
  for (int i = 0; i < n; ++i) path += "/dddd";
  return path;
}

struct Case {
  const char* name;
  // nullopt means the option was not given, which leaves the choice to the variables.
  std::optional<std::string> option;
  std::map<std::string, std::string> env;
  std::string expected;  // the folder, or empty for a game in memory
};

TEST(DataFolder, ResolvesInOrderOfPrecedenceAndCreatesTheFolder) {
  // With all three variables set, the first two cases show who wins: the option over all of them,
  // then LIMBRUSH_DATA_DIR over the other two.
  const std::map<std::string, std::string> all = {
      {"LIMBRUSH_DATA_DIR", "$T/env"}, {"XDG_DATA_HOME", "$T/xdg"}, {"HOME", "$T/home"}};
  // A folder named outright is used as given, while the defaults get a subfolder:
  // LIMBRUSH_DATA_DIR=$T/env gives $T/env, but XDG_DATA_HOME=$T/xdg gives $T/xdg/limbrush.
  const Case cases[] = {
      {"option first", "$T/option/deep/er", all, "$T/option/deep/er"},
      {"then LIMBRUSH_DATA_DIR", std::nullopt, all, "$T/env"},
      {"then an absolute XDG_DATA_HOME", std::nullopt, {{"XDG_DATA_HOME", "$T/xdg"}, {"HOME", "$T/home"}}, "$T/xdg/limbrush"},
      {"a relative XDG_DATA_HOME is ignored", std::nullopt, {{"XDG_DATA_HOME", "xdg"}, {"HOME", "$T/home"}},
       "$T/home/.local/share/limbrush"},
      {"empty variables count as unset", std::nullopt,
       {{"LIMBRUSH_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "$T/home"}}, "$T/home/.local/share/limbrush"},
      {"an existing folder is used as it is", "$T", {}, "$T"},
      {"no HOME and no XDG_DATA_HOME", std::nullopt, {{"HOME", "relative"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::optional<std::string> option;
    if (c.option) option = Expand(*c.option, dir);
    const DataFolderResult result = ResolveDataFolder(option, EnvironmentOf(c.env, dir));
    if (c.expected.empty()) {
      EXPECT_EQ(result.kind, DataFolderResult::InMemory);
      EXPECT_FALSE(result.message.empty());
      EXPECT_EQ(storetest::Listing(dir.Str()), "");
    } else {
      EXPECT_EQ(result.kind, DataFolderResult::Ok) << result.message;
      EXPECT_EQ(result.path, Expand(c.expected, dir));
      EXPECT_TRUE(fs::is_directory(result.path));
    }
  }
}

TEST(DataFolder, ANamedFolderThatCannotBeAFolderIsAUsageErrorAndWritesNothing) {
  // The LIMBRUSH_DATA_DIR cases also set a usable HOME, so they show that a bad named folder is
  // reported and not replaced by the default. The name below $T/a/b fails only at its third level,
  // and a and b must not stay behind. /proc/self is a folder that exists and is still refused.
  const Case cases[] = {
      {"--data-dir names a file", "$T/file", {}, ""},
      {"--data-dir lies under a file", "$T/file/sub/dir", {}, ""},
      {"--data-dir is empty", "", {}, ""},
      {"LIMBRUSH_DATA_DIR names a file", std::nullopt, {{"LIMBRUSH_DATA_DIR", "$T/file"}, {"HOME", "$T"}}, ""},
      {"LIMBRUSH_DATA_DIR lies under a file", std::nullopt, {{"LIMBRUSH_DATA_DIR", "$T/file/x"}, {"HOME", "$T"}}, ""},
      {"a name longer than the system allows", "$T/" + std::string(300, 'd'), {}, ""},
      {"a name too long below folders still to make", "$T/a/b/" + std::string(300, 'd') + "/c", {}, ""},
      {"a path too long as a whole", "$T" + NestedFolders(1000), {}, ""},
      {"--data-dir goes through a symbolic link loop", "$T/loop/data", {}, ""},
      {"LIMBRUSH_DATA_DIR is a symbolic link loop", std::nullopt, {{"LIMBRUSH_DATA_DIR", "$T/loop"}, {"HOME", "$T"}},
       ""},
      {"a folder to make in /proc", "/proc/limbrush/data", {}, ""},
      {"a folder of /proc itself", "/proc/self", {}, ""},
      {"a folder to make in /sys", "/sys/limbrush", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    storetest::WriteFile((dir.Path() / "file").string(), "data");
    // The link points to itself, so following it can never reach a folder. It is made before the
    // listing, which names the link without following it.
    fs::create_symlink(dir.Path() / "loop", dir.Path() / "loop");
    const std::string before = storetest::Listing(dir.Str());
    std::optional<std::string> option;
    if (c.option) option = Expand(*c.option, dir);
    const DataFolderResult result = ResolveDataFolder(option, EnvironmentOf(c.env, dir));
    EXPECT_EQ(result.kind, DataFolderResult::UsageError);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(result.message.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(storetest::Listing(dir.Str()), before);
  }
}

TEST(DataFolder, AnUnusableDefaultFolderPlaysOnInMemoryWithOneWarning) {
  // Much the same bad paths as for the usage errors, but reached through the defaults, so the game
  // goes on in memory. Three of the four also set a usable HOME: a bad XDG_DATA_HOME does not fall
  // through to it.
  const std::map<std::string, std::string> envs[] = {
      {{"XDG_DATA_HOME", "$T/file"}, {"HOME", "$T/home"}},
      {{"HOME", "$T/file/home"}},
      {{"XDG_DATA_HOME", "/proc"}, {"HOME", "$T/home"}},
      {{"XDG_DATA_HOME", "$T/" + std::string(300, 'x')}, {"HOME", "$T/home"}},
  };
  for (const auto& env : envs) {
    TempDir dir;
    storetest::WriteFile((dir.Path() / "file").string(), "data");
    const std::string before = storetest::Listing(dir.Str());
    // Starts before the call and outlives the storage's use below, so the single warning counted
    // at the end covers both.
    testsupport::LogCapture log;
    DataFolderResult result = ResolveDataFolder(std::nullopt, EnvironmentOf(env, dir));
    EXPECT_EQ(result.kind, DataFolderResult::InMemory);
    engine::Storage storage(std::move(result));
    EXPECT_TRUE(storage.IsInMemory());
    EXPECT_EQ(storage.DataPath(), "");
    storage.Prefs().SetInt("Level", 3);
    // The default of 1 differs from the stored 3, so a lost write would show.
    EXPECT_EQ(storage.Prefs().GetInt("Level", 1), 3);
    EXPECT_TRUE(storage.Files().CreateOrTruncate(storage.DataPath() + "/file.data").ok);
    EXPECT_TRUE(storage.Files().Exists(storage.DataPath() + "/file.data"));
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
    EXPECT_EQ(storetest::Listing(dir.Str()), before);
  }
}

}  // namespace
