// Where a screenshot lands: a regular file is replaced whole or left as it was, and anything
// else (a device, a pipe) is written to and never removed or replaced.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/render/FileWrite.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Reads to end of file, following links. On a pipe the open waits for a writer, and the end comes
// when the writer closes.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Counts direct children, a link as one entry whether or not its target exists, so a leftover
// temporary file would show.
int Entries(const fs::path& dir) {
  return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Shorter than the 300000 bytes of the old file, so a leftover tail would show, and longer than
// Linux's default pipe buffer of 65536, so a pipe cannot take it all without a reader.
const std::string kBytes(100000, 'p');

}  // namespace

TEST(FileWrite, ANewOrOldRegularFileHoldsExactlyTheBytesAndNothingIsLeftBeside) {
  testsupport::TempDir dir;
  const fs::path fresh = dir.Path() / "fresh.png";
  const fs::path old = dir.Path() / "old.png";
  // The unnamed stream closes at the end of the statement, so the bytes are on file before the
  // write under test.
  std::ofstream(old) << std::string(300000, 'o');
  fs::create_symlink(old, dir.Path() / "link.png");
  for (const fs::path& p : {fresh, old, dir.Path() / "link.png"}) {
    SCOPED_TRACE(p.string());
    std::string error;
    ASSERT_TRUE(engine::WriteWholeFile(p.string(), kBytes.data(), kBytes.size(), &error)) << error;
    EXPECT_EQ(Read(p), kBytes);
  }
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.png")) << "the link stays a link";
  EXPECT_EQ(Entries(dir.Path()), 3);
}

TEST(FileWrite, AWriteThatCannotHappenIsOneLineAndLeavesWhatWasThere) {
  testsupport::TempDir dir;
  const fs::path old = dir.Path() / "old.png";
  std::ofstream(old) << "old picture";
  fs::create_directory(dir.Path() / "folder");
  fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "dangling.png");
  struct Case {
    const char* name;
    std::string path;
  };
  // /dev/full opens normally and fails only when written to, while the folder and the paths with
  // no usable parent cannot be opened as files at all.
  const Case cases[] = {
      {"a full device", "/dev/full"},
      {"a folder", (dir.Path() / "folder").string()},
      {"a missing folder", (dir.Path() / "missing" / "shot.png").string()},
      {"under a file", (old / "shot.png").string()},
      {"a link to nothing", (dir.Path() / "dangling.png").string()},
      {"no name", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(engine::WriteWholeFile(c.path, kBytes.data(), kBytes.size(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  struct stat st {};
  ASSERT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is still a device";
  EXPECT_EQ(Read(old), "old picture");
  // The three are old.png, the folder and the dangling link; creating the link's target "nowhere"
  // would make a fourth.
  EXPECT_EQ(Entries(dir.Path()), 3) << "no half file left behind";
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "dangling.png"));
}

TEST(FileWrite, APipeGetsEveryByteAndStaysAPipe) {
  testsupport::TempDir dir;
  const fs::path fifo = dir.Path() / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  // Opening a pipe for writing normally waits for a reader, so the reader needs its own thread.
  std::thread reader([&] { got = Read(fifo); });
  std::string error;
  EXPECT_TRUE(engine::WriteWholeFile(fifo.string(), kBytes.data(), kBytes.size(), &error)) << error;
  // The join must come before got is read, since the other thread fills it.
  reader.join();
  EXPECT_EQ(got, kBytes);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(FileWrite, APipeWhoseReaderLeftIsAFailureNotTheEndOfTheGame) {
  testsupport::TempDir dir;
  const fs::path fifo = dir.Path() / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader opens the pipe and leaves at once, before the picture is through.
  std::thread reader([&] { close(open(fifo.c_str(), O_RDONLY)); });
  std::string error;
  // Writing to a pipe with no reader raises SIGPIPE, which by default ends the process, so
  // reaching the next line is part of the test. Nobody reads a byte, so the data cannot all fit
  // even if the reader closes late.
  const bool written = engine::WriteWholeFile(fifo.string(), kBytes.data(), kBytes.size(), &error);
  reader.join();
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("pipe"), std::string::npos) << error;
}
