/*
 * Exercises creating, opening, truncating and deleting files, both on disk and in memory. Each
 * operation reports success or the system's error text in a FileResult, and the same calls must
 * give the same results in both places. The disk itself is then inspected to confirm that
 * in-memory files leave nothing there.
 */
#include "platform/store/DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/store/Storage.h"
#include "tests/platform/store/StoreTestHelpers.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFiles;
using testsupport::TempDir;

TEST(DataFiles, CreateOpenAndDeleteOnDiskAndInMemory) {
  // Both kinds run through the same checks with a path in a real folder, so an in-memory file that
  // leaked to disk would show up.
  for (DataFiles::Where where : {DataFiles::Where::OnDisk, DataFiles::Where::InMemory}) {
    SCOPED_TRACE(where == DataFiles::Where::OnDisk ? "on disk" : "in memory");
    TempDir dir;
    DataFiles files(where);
    const std::string path = (dir.Path() / "file.data").string();
    EXPECT_FALSE(files.Exists(path));
    // Opening must not create the file: it fails here, and only CreateOrTruncate below brings the
    // file into being.
    const engine::FileResult missing = files.OpenAndClose(path);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "No such file or directory");
    EXPECT_TRUE(files.CreateOrTruncate(path).ok);
    EXPECT_TRUE(files.Exists(path));
    EXPECT_TRUE(files.OpenAndClose(path).ok);
    EXPECT_TRUE(files.Delete(path).ok);
    EXPECT_FALSE(files.Exists(path));
    EXPECT_TRUE(files.Delete(path).ok) << "a file that is not there counts as deleted";
    EXPECT_EQ(fs::exists(path), false);
    if (where == DataFiles::Where::InMemory) {
      // Listing the whole folder also catches files under other names, which the check on the path
      // alone would miss.
      EXPECT_EQ(storetest::Listing(dir.Str()), "");
    }
  }
}

TEST(DataFiles, CreateEmptiesAnExistingFile) {
  TempDir dir;
  DataFiles files(DataFiles::Where::OnDisk);
  const std::string path = (dir.Path() / "file.data").string();
  storetest::WriteFile(path, "old content");
  EXPECT_TRUE(files.CreateOrTruncate(path).ok);
  // Starting from a file with content tells truncating apart from merely opening: the size must
  // drop to 0.
  EXPECT_EQ(fs::file_size(path), 0u);
}

TEST(DataFiles, FailuresCarryTheSystemsDescription) {
  TempDir dir;
  DataFiles files(DataFiles::Where::OnDisk);
  fs::create_directory(dir.Path() / "folder");
  const std::string folder = (dir.Path() / "folder").string();
  struct Case {
    const char* name;
    engine::FileResult result;
    const char* error;
  };
  // The operations run while the array is being filled, in the order written, and the loop below
  // only looks at their stored results. The folder they aim at must therefore exist before this
  // line.
  const Case cases[] = {
      {"create in a missing folder", files.CreateOrTruncate(dir.Str() + "/missing/file.data"), "No such file or directory"},
      {"create where a folder stands", files.CreateOrTruncate(folder), "Is a directory"},
      {"open a folder", files.OpenAndClose(folder), "Is a directory"},
      {"delete a folder", files.Delete(folder), "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.result.ok);
    // The texts are the system's own, so a missing parent folder and a folder in a file's place
    // can be told apart.
    EXPECT_EQ(c.result.error, c.error);
  }
  EXPECT_FALSE(files.Exists(folder)) << "a folder is no file";
}

TEST(DataFiles, AStorageInMemoryKeepsItsFilesInMemory) {
  // A storage built without a folder works in memory and owns no folder, yet its files are used
  // through the same calls.
  engine::Storage storage;
  EXPECT_TRUE(storage.IsInMemory());
  EXPECT_FALSE(storage.OwnsFolder());
  EXPECT_EQ(storage.Files().Location(), DataFiles::Where::InMemory);
  const std::string path = storage.DataPath() + "/file.data";
  EXPECT_TRUE(storage.Files().CreateOrTruncate(path).ok);
  EXPECT_TRUE(storage.Files().Exists(path));
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
