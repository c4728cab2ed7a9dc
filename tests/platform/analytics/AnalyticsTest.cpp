/*
 * Checks the analytics record: the exact JSON lines written, when initialisation happens and is
 * announced, how text is escaped, and what happens when the file cannot be used. Analytics is
 * reached through static calls and keeps its state between tests, so the fixture resets it on both
 * sides of each test and gives each its own folder. Reports go to an in-memory list and, when a
 * path was given, to the file, and the tests compare the two. Failures of the file must show as a
 * single warning while the in-memory list goes on growing.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/JsonQuote.h"
#include "platform/core/Engine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Binary mode keeps the bytes as they are on disk, so line ends are compared exactly. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct AnalyticsFixture : ::testing::Test {
  testsupport::TempDir dir;
  // Built from dir, so it has to be declared after it.
  std::filesystem::path record = dir.Path() / "analytics.jsonl";
  AnalyticsFixture() { Analytics::ResetForTests(); }
  ~AnalyticsFixture() override { Analytics::ResetForTests(); }
};

}  // namespace

TEST_F(AnalyticsFixture, OneExactLinePerReport) {
  ASSERT_TRUE(Analytics::Initialize(record));
  Analytics::GameplayStarted();
  Analytics::LevelStarted("7");
  Analytics::LevelCompleted();
  Analytics::LevelStarted("8");
  // The file is read while analytics is still running, so each report must already have reached it
  // without a closing step.
  EXPECT_EQ(ReadFile(record),
            "{\"event\":\"GameplayStarted\"}\n"
            "{\"event\":\"LevelStarted\",\"level\":\"7\"}\n"
            "{\"event\":\"LevelCompleted\"}\n"
            "{\"event\":\"LevelStarted\",\"level\":\"8\"}\n");
  ASSERT_EQ(Analytics::Events().size(), 4u);
  EXPECT_EQ(Analytics::Events()[1], (AnalyticsEvent{"LevelStarted", "7"}));
}

TEST_F(AnalyticsFixture, ReportsBeforeInitialisationAreIgnored) {
  EXPECT_FALSE(Analytics::IsInitialized());
  Analytics::LevelStarted("1");
  Analytics::GameplayStarted();
  Analytics::LevelCompleted();
  EXPECT_TRUE(Analytics::Events().empty());

  Analytics::Initialize(record);
  EXPECT_TRUE(Analytics::IsInitialized());
  EXPECT_EQ(ReadFile(record), "") << "the record exists once initialised, with nothing from before";
  Analytics::LevelCompleted();
  EXPECT_EQ(ReadFile(record), "{\"event\":\"LevelCompleted\"}\n");
}

TEST_F(AnalyticsFixture, InitialisedIsRaisedOnceAndNotForLateHandlers) {
  // The early handler subscribes before initialisation and hears of it; the late one subscribes
  // afterwards and is not told of what has already happened.
  int early = 0, late = 0;
  Analytics::Initialized.Subscribe(nullptr, [&] { ++early; });
  testsupport::LogCapture log;
  EXPECT_TRUE(Analytics::InitializeOnce(record));
  Analytics::Initialized.Subscribe(nullptr, [&] { ++late; });
  // Asking a second time through InitializeOnce is refused silently, while the plain Initialize
  // further down is refused with a warning.
  EXPECT_FALSE(Analytics::InitializeOnce(record));
  EXPECT_EQ(log.Count(spdlog::level::warn), 0);
  EXPECT_FALSE(Analytics::Initialize(dir.Path() / "other.jsonl"));
  EXPECT_EQ(log.Count(spdlog::level::warn), 1);
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 0);
  // The refused call must not leave an empty second file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "other.jsonl"));
}

TEST_F(AnalyticsFixture, InitialisesAtTheEndOfTheFirstFrameOfTheGameScene) {
  Engine engine(1);
  engine.ReplaceScene("Loading", 0);
  int raised = 0;
  // Starts as true so that the check below also fails if the hook never ran.
  bool initialisedDuringFrame = true;
  Analytics::Initialized.Subscribe(nullptr, [&] { ++raised; });
  Analytics::InitializeWhenSceneActive(engine, "Game", record);
  // Overwritten on each frame, so after the Game frame it holds what was true in that frame's
  // service phase: not initialised yet, although it is by the time RunFrame returns.
  engine.AddHook(FramePhase::AfterFrameServices, [&] { initialisedDuringFrame = Analytics::IsInitialized(); });
  // Two frames in another scene must not trigger it.
  engine.RunFrame(1.0 / 60.0);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(Analytics::IsInitialized());

  engine.ReplaceScene("Game", 1);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(initialisedDuringFrame);
  EXPECT_TRUE(Analytics::IsInitialized());
  engine.ReplaceScene("Game", 1);  // a reload is not a first time
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(raised, 1);
}

TEST(JsonQuote, EscapesWhatJsonNeedsAndRepairsBrokenText) {
  struct Case { std::string in; std::string out; };
  const Case cases[] = {
      {"7", "\"7\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {std::string("nul\0in", 6), "\"nul\\u0000in\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\x81", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\x81\""},
      {"bad\xff", "\"bad\\ufffd\""},
      {"cut\xc3", "\"cut\\ufffd\""},
      {"\xc0\xaf", "\"\\ufffd\\ufffd\""},               // overlong '/'
      {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(JsonQuote(c.in), c.out) << c.in;
}

TEST_F(AnalyticsFixture, LevelTextIsEscapedInTheRecord) {
  Analytics::Initialize(record);
  // Written unescaped, this level would close its own line and forge a second event; escaped, it
  // stays one line.
  Analytics::LevelStarted("7\"}\n{\"event\":\"x");
  EXPECT_EQ(ReadFile(record), "{\"event\":\"LevelStarted\",\"level\":\"7\\\"}\\n{\\\"event\\\":\\\"x\"}\n");
}

// Whatever stands at the record's name instead of a file is left alone, said once, and never
// holds the game (a FIFO without a reader would block the opening for good).
TEST_F(AnalyticsFixture, SomethingOtherThanAFileInPlaceOfTheRecordIsReportedOnceAndNeverStopsTheGame) {
  // Each case pairs a way to occupy the path with the words the warning must contain. The lambdas
  // capture nothing, which is what lets them convert to plain function pointers.
  const struct {
    const char* name;
    void (*make)(const std::filesystem::path&);
    const char* said;
  } cases[] = {
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "Is a directory"},
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "a FIFO"},
      {"a link to a device",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/null", p); }, "a character device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Analytics::ResetForTests();
    // Clears the previous case's object. For the link this removes the link itself and not the
    // device it points to.
    std::filesystem::remove_all(record);
    c.make(record);
    // The status is taken without following links, so a link replaced by a real file would be
    // noticed at the end of the loop.
    const auto kind = std::filesystem::symlink_status(record).type();
    testsupport::LogCapture log;
    EXPECT_NO_THROW({
      EXPECT_TRUE(Analytics::Initialize(record));
      Analytics::GameplayStarted();
      Analytics::LevelStarted("3");
      Analytics::LevelCompleted();
    });
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
    EXPECT_EQ(log.Count(spdlog::level::warn, "analytics.jsonl"), 1);
    // The three counts together show that the single warning holds both the file name and the
    // reason.
    EXPECT_EQ(log.Count(spdlog::level::warn, c.said), 1);
    EXPECT_EQ(Analytics::Events().size(), 3u);
    EXPECT_EQ(std::filesystem::symlink_status(record).type(), kind) << "left as it was";
  }
}

TEST_F(AnalyticsFixture, AFullDiskIsReportedOnce) {
  // A file size limit makes the disk full for this process alone; the signal it raises would end it.
  struct rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // With the signal ignored, a write past the limit fails with an error instead of ending the
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = before;
  // One line for a one-digit level takes 37 bytes, so the first report fits in 40 and the second
  // does not.
  tiny.rlim_cur = 40;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  testsupport::LogCapture log;
  EXPECT_NO_THROW({
    Analytics::Initialize(record);
    for (int i = 0; i < 5; ++i) Analytics::LevelStarted(std::to_string(i));
  });
  // The limit holds for the whole process, so it is restored before anything else is written.
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(log.Count(spdlog::level::warn, "cannot be written"), 1);
  EXPECT_EQ(log.Count(spdlog::level::warn), 1);
  EXPECT_EQ(Analytics::Events().size(), 5u);
}

TEST_F(AnalyticsFixture, WithoutARecordFileReportsStayInMemoryAndTheRecordStaysSmall) {
  Analytics::Initialize(std::nullopt);
  // Ten reports more than the list can hold push out the ten oldest, levels 0 to 9, which is why
  // the first one left is level 10.
  const size_t n = Analytics::kMaxEvents + 10;
  for (size_t i = 0; i < n; ++i) Analytics::LevelStarted(std::to_string(i));
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  ASSERT_EQ(Analytics::Events().size(), Analytics::kMaxEvents);
  EXPECT_EQ(Analytics::Events().front().level, "10");
  EXPECT_EQ(Analytics::Events().back().level, std::to_string(n - 1));
}
