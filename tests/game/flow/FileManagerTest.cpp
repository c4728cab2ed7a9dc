/*
 * Checks what happens to file.data in the data folder when the game scene starts, reloads or
 * saves. Every test gives the storage a temporary folder and builds the spine scene on it, so
 * loading the scene is what touches the file. Faults are made by putting something other than a
 * regular file at that path, and the log is captured to count what is reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/store/DataFolder.h"
#include "tests/game/flow/SpineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace flowtest;
namespace fs = std::filesystem;

namespace {
// The empty environment map keeps variables of the machine running the tests from steering the
// folder.
std::shared_ptr<engine::Storage> StorageOn(const testsupport::TempDir& dir) {
  return std::make_shared<engine::Storage>(
      engine::ResolveDataFolder(dir.Str(), engine::Environment::FromMap({})));
}
}  // namespace

TEST(FileManager, FirstLaunchCreatesAnEmptySaveFileLaterOnesOnlyOpenIt) {
  testsupport::TempDir dir;
  {
    // The inner block ends the first launch, engine included, before the file is looked at and the
    // second launch begins.
    SpineFixture f({}, StorageOn(dir));
    f.Frames();
  }
  const fs::path file = dir.Path() / "file.data";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), 0u);
  { std::ofstream(file) << "kept"; }
  {
    SpineFixture f({}, StorageOn(dir));
    f.Frames();
  }
  EXPECT_EQ(fs::file_size(file), 4u) << "a second launch opens and closes, nothing more";
}

TEST(FileManager, FailureIsLoggedAsAnErrorAndTheGameGoesOn) {
  testsupport::TempDir dir;
  fs::create_directory(dir.Path() / "file.data");  // a folder where the file should be
  testsupport::LogCapture log;
  SpineFixture f({}, StorageOn(dir));
  f.Frames();
  f.Manager().fileManager->Save();
  EXPECT_GE(log.Count(spdlog::level::err, "file.data"), 1);
  f.Frames();
  EXPECT_NE(game::GameManager::Instance(), nullptr);
}

// Every scene load meets the save file again: a fault that lasts is one line for the process,
// and the first load after it went away says so once.
TEST(FileManager, ALastingFaultIsLoggedOnceAndItsEndOnce) {
  const struct {
    const char* name;
    void (*make)(const fs::path&);
  } cases[] = {
      {"a folder at file.data", [](const fs::path& p) { fs::create_directory(p); }},
      {"a FIFO at file.data", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const fs::path file = dir.Path() / "file.data";
    c.make(file);
    // Capturing starts before the fixture, because its constructor already loads the scene and can
    // meet the fault.
    testsupport::LogCapture log;
    SpineFixture f({}, StorageOn(dir));
    const auto reload = [&f](int times) {
      for (int i = 0; i < times; ++i) {
        engine::SceneManager::Get().LoadSceneNow("Game");
        f.Frames(2);
      }
    };
    f.Frames();
    reload(5);
    // Six loads have met the fault by now, one in the constructor and five here; the two counts
    // together show that the single error is the one naming the file.
    EXPECT_EQ(log.Count(spdlog::level::err), 1);
    EXPECT_EQ(log.Count(spdlog::level::err, "file.data"), 1);
    // The folder is empty, so the same remove call clears it or the FIFO, and the next load can
    // create a regular file.
    fs::remove(file);
    reload(3);
    EXPECT_EQ(log.Count(spdlog::level::info, "works again"), 1);
    EXPECT_EQ(log.Count(spdlog::level::err), 1);
    EXPECT_TRUE(fs::is_regular_file(file));
  }
}
