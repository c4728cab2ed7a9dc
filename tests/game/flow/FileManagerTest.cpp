/*
 * Launches the game scene on a real folder and checks the file.data it leaves there. Each launch
 * is a fixture in its own scope, so the first engine is gone before the second opens the same
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/store/DataFolder.h"
#include "tests/game/flow/SpineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace flowtest;
namespace fs = std::filesystem;

namespace {
std::shared_ptr<engine::Storage> StorageOn(const testsupport::TempDir& dir) {
  // The empty environment map keeps variables of the machine running the tests out of the choice
  // of folder.
  return std::make_shared<engine::Storage>(
      engine::ResolveDataFolder(dir.Str(), engine::Environment::FromMap({})));
}
}  // namespace

TEST(FileManager, FirstLaunchCreatesAnEmptySaveFileLaterOnesOnlyOpenIt) {
  testsupport::TempDir dir;
  {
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
  // Opening the file with truncation would leave 0 bytes instead of the four of "kept".
  EXPECT_EQ(fs::file_size(file), 4u) << "a second launch opens and closes, nothing more";
}

TEST(FileManager, FailureIsLoggedAsAnErrorAndTheGameGoesOn) {
  testsupport::TempDir dir;
  fs::create_directory(dir.Path() / "file.data");  // a folder where the file should be
  // Capture starts before the fixture, so errors logged during launch are counted too.
  testsupport::LogCapture log;
  SpineFixture f({}, StorageOn(dir));
  f.Frames();
  f.Manager().fileManager->Save();
  EXPECT_GE(log.Count(spdlog::level::err, "file.data"), 1);
  f.Frames();
  EXPECT_NE(game::GameManager::Instance(), nullptr);
}
