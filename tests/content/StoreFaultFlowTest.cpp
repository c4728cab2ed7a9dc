// The reward flow of the real game scene on a data folder whose commits start failing at some
// point: a full disk, an I/O error, a locked database, a damaged file. The game plays on exactly
// as without the fault; the fault is reported once; when the disk is back by the time the game
// closes, everything is saved then, and when it is not, the next start finds what was committed
// before the fault, each commit whole, nothing applied twice and the fresh keys charged once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

#include "content/ChestRoomContent.h"
#include "platform/store/DataFolder.h"
#include "tests/content/RewardFlow.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace contenttest;

namespace {

struct Snapshot {
  int level, levelIndex, session, levelUp, coin, key;
  bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Snapshot& s) {
  return o << "{Level " << s.level << ", LevelIndex " << s.levelIndex << ", Session " << s.session << ", LevelUp "
           << s.levelUp << ", Coin " << s.coin << ", Key " << s.key << "}";
}

Snapshot Read(const engine::PrefsStore& p) {
  return {p.GetInt("Level", 1), p.GetInt("LevelIndex", 0), p.GetInt("Session", 1),
          p.GetInt("LevelUp", 0), p.GetInt("Coin", 0), p.GetInt("Key", 0)};
}

constexpr Snapshot kStart{1, 0, 1, 0, 500, 2};

std::shared_ptr<engine::Storage> StorageOn(const testsupport::TempDir& dir) {
  return std::make_shared<engine::Storage>(engine::ResolveDataFolder(dir.Str(), engine::Environment::FromMap({})));
}

// How the disk behaves: from the n-th commit of the flow on (1-based; 0: never) commits fail
// with `code`, until the flow is over, and through the game's close too when `outlastsTheGame`.
struct Fault {
  int code = SQLITE_OK;
  int fromCommit = 0;
  bool outlastsTheGame = false;
};

// What one run saw: the state each commit was asked to write, and the state in memory at the end.
struct FlowRun {
  std::vector<Snapshot> commits;
  Snapshot end{};
  int warnings = 0;
};

// A won level with second place (its coins doubled, the third key), three chests, fresh keys
// bought, three chests more, no thanks, and the next level's start.
void PlayRewardFlow(GameSceneFixture& f) {
  f.Frames();
  WinRace(f, 6, {1, 2});
  f.Frames(126);
  f.Tap(f.CentreOf("Claim Button"));
  f.Frames(180);
  for (int chest : {0, 1, 2}) {
    f.Tap(f.CentreOf(ChestName(chest)));
    f.Frames(40);
  }
  f.Frames(40);
  f.Tap(f.CentreOf("Fresh Keys Button"));
  f.Frames(10);
  for (int chest : {3, 4, 5}) {
    f.Tap(f.CentreOf(ChestName(chest)));
    f.Frames(40);
  }
  f.Frames(40);
  f.Tap(f.CentreOf("No Thanks Button"));
  f.Frames(30);
}

FlowRun Play(const testsupport::TempDir& dir, Fault fault) {
  {
    auto storage = StorageOn(dir);
    storage->Prefs().SetInt("Coin", kStart.coin);
    storage->Prefs().SetInt("Key", kStart.key);
  }
  FlowRun run;
  bool failing = false;
  engine::PrefsStore::SetFaultHook([&](engine::StoreStep step) {
    if (step != engine::StoreStep::Commit) return SQLITE_OK;
    run.commits.push_back(Read(engine::Prefs()));
    failing = failing || static_cast<int>(run.commits.size()) == fault.fromCommit;
    return failing ? fault.code : SQLITE_OK;
  });
  testsupport::LogCapture log;
  {
    auto fixture = std::make_unique<GameSceneFixture>(content::kGameScene, StorageOn(dir));
    PlayRewardFlow(*fixture);
    run.end = Read(engine::Prefs());
    if (!fault.outlastsTheGame) failing = false;
  }
  engine::PrefsStore::SetFaultHook({});
  run.warnings = log.Count(spdlog::level::warn);
  return run;
}

Snapshot Restart(const testsupport::TempDir& dir) {
  testsupport::LogCapture log;
  auto storage = StorageOn(dir);
  EXPECT_EQ(log.Count(spdlog::level::warn), 0) << "the next start finds a sound store";
  return Read(storage->Prefs());
}

class StoreFaultFlow : public testing::TestWithParam<int> {};

TEST_P(StoreFaultFlow, TheGamePlaysOnAndTheNextStartFindsEveryCommitWhole) {
  const int code = GetParam();
  testsupport::TempDir referenceDir;
  const FlowRun reference = Play(referenceDir, {});
  ASSERT_GE(reference.commits.size(), 8u);
  ASSERT_EQ(reference.warnings, 0);
  ASSERT_EQ(Restart(referenceDir), reference.end);
  // The fault strikes at the banking (the first commit), or at the purchase of fresh keys.
  int purchase = 0;
  for (size_t k = 1; k < reference.commits.size() && !purchase; ++k)
    if (reference.commits[k].coin == reference.commits[k - 1].coin - content::kFreshKeysPrice)
      purchase = static_cast<int>(k) + 1;
  ASSERT_GT(purchase, 1) << "the flow buys fresh keys";

  for (int from : {1, purchase}) {
    for (bool outlasts : {false, true}) {
      SCOPED_TRACE(testing::Message() << "failing from commit " << from << (outlasts ? ", through the close" : ""));
      testsupport::TempDir dir;
      const FlowRun run = Play(dir, {code, from, outlasts});
      EXPECT_EQ(run.end, reference.end) << "in memory the game went on as if nothing failed";
      EXPECT_EQ(run.warnings, code == SQLITE_CORRUPT ? 2 : 1)
          << "one report (a damaged file: that it was replaced, and that saving still fails)";
      const Snapshot before = from == 1 ? kStart : reference.commits[static_cast<size_t>(from - 2)];
      EXPECT_EQ(Restart(dir), outlasts ? before : reference.end);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultFlow, testing::Values(SQLITE_FULL, SQLITE_IOERR, SQLITE_BUSY, SQLITE_CORRUPT),
                         [](const testing::TestParamInfo<int>& info) {
                           switch (info.param) {
                             case SQLITE_FULL: return "DiskFull";
                             case SQLITE_IOERR: return "IoError";
                             case SQLITE_BUSY: return "Locked";
                             default: return "Damaged";
                           }
                         });

}  // namespace
