// The program reads the font atlas the build baked beside it: without it, or with a damaged
// one, the window still opens after one warning, and the data folder never gets a copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/app/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

// A copy of the program and its data files, with what `atlas` writes beside it as its baked atlas.
struct Install {
  testsupport::TempDir dir;
  fs::path program = dir.Path() / "limbrush";
  fs::path atlas = dir.Path() / "font-atlas.bin";
  Install() {
    const fs::path built = fs::path(LIMBRUSH_BINARY).parent_path();
    fs::copy_file(LIMBRUSH_BINARY, program);
    fs::copy(built / "data", dir.Path() / "data", fs::copy_options::recursive);
    fs::copy_file(built / "font-atlas.bin", atlas);  // the link's target, as an install copies it
  }
};

}  // namespace

TEST(BakedFontAtlas, AMissingOrDamagedOneIsOneWarningAndTheGameStillDraws) {
  struct Case {
    const char* what;
    void (*change)(const fs::path& atlas);
    const char* reason;
  };
  const Case cases[] = {
      {"as built", [](const fs::path&) {}, nullptr},
      {"missing", [](const fs::path& atlas) { fs::remove(atlas); }, "(missing)"},
      {"cut short", [](const fs::path& atlas) { fs::resize_file(atlas, fs::file_size(atlas) - 1000); }, "cut short"},
      {"overwritten", [](const fs::path& atlas) { std::ofstream(atlas) << "not an atlas"; }, "not a baked font atlas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Install install;
    c.change(install.atlas);
    testsupport::TempDir data;
    const std::string shot = (data.Path() / "shot.png").string();
    const apptest::ProcessRun r =
        apptest::RunProgram(install.program.string(), "--frames 2 --data-dir " + data.Str() + " --screenshot " + shot);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(fs::file_size(shot), 10000u);
    if (c.reason) {
      EXPECT_EQ(CountOf(r.err, "[warning]"), 1) << r.err;
      EXPECT_EQ(CountOf(r.err, "[warning] the baked font atlas " + install.atlas.string()), 1) << r.err;
      EXPECT_EQ(CountOf(r.err, c.reason), 1) << r.err;
    } else {
      EXPECT_EQ(CountOf(r.err, "[warning]"), 0) << r.err;
    }
  }
}

TEST(BakedFontAtlas, TheDataFolderGainsNoFileFromTheWindow) {
  // Whatever the atlas's state, the window leaves the same files a headless start does.
  Install install;
  testsupport::TempDir headless, window, fallback;
  ASSERT_EQ(apptest::RunProgram(install.program.string(), "--headless --frames 2 --data-dir " + headless.Str()).status, 0);
  ASSERT_EQ(apptest::RunProgram(install.program.string(), "--frames 2 --data-dir " + window.Str()).status, 0);
  fs::remove(install.atlas);
  ASSERT_EQ(apptest::RunProgram(install.program.string(), "--frames 2 --data-dir " + fallback.Str()).status, 0);
  EXPECT_EQ(Names(window.Path()), Names(headless.Path()));
  EXPECT_EQ(Names(fallback.Path()), Names(headless.Path()));
  EXPECT_FALSE(fs::exists(install.atlas));
}
