#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "content/ChestRoomContent.h"
#include "game/progress/StoreKeys.h"
#include "platform/store/DataFolder.h"
#include "tests/content/RewardFlow.h"
#include "tests/support/TempDir.h"

// The reward flow on a data folder, killed with SIGKILL at every moment that matters: each
// commit of the store (just before it, and just after it), and frames all through the flow.
// Reopened, the store must hold exactly what the flow had committed up to the kill: a level's
// coins never without the level, never the level twice, a chest's coins never without its key.

using namespace contenttest;

namespace {

constexpr int kCoinsBefore = 500;
constexpr int kKeysBefore = 2;

std::shared_ptr<engine::Storage> StorageOn(const std::string& dir) {
  return std::make_shared<engine::Storage>(engine::ResolveDataFolder(dir, engine::Environment::FromMap({})));
}

struct Snapshot {
  int level, levelIndex, session, levelUp, coin, key;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Read(const engine::PrefsStore& p) {
  return {p.GetInt("Level", 1), p.GetInt("LevelIndex", 0), p.GetInt("Session", 1),
          p.GetInt("LevelUp", 0), p.GetInt("Coin", 0), p.GetInt("Key", 0)};
}

std::ostream& operator<<(std::ostream& o, const Snapshot& s) {
  return o << "{Level " << s.level << ", LevelIndex " << s.levelIndex << ", Session " << s.session << ", LevelUp "
           << s.levelUp << ", Coin " << s.coin << ", Key " << s.key << "}";
}

// When to die: before the n-th commit, after it (at the refresh of the last-good copy that
// follows it), or after a frame. 0: never.
struct KillPlan {
  int beforeCommit = 0;
  int afterCommit = 0;
  int afterFrame = 0;
};

// What the reference run saw: the state each commit wrote, and how many commits each frame had
// seen when it ended.
struct Record {
  std::vector<Snapshot> afterCommit;  // [k - 1]: the state commit k wrote
  std::vector<int> commitsAtFrame;    // [n - 1]: commits done when frame n ended
};

// Plays the whole reward flow: a won level with coins and second place, which brings the third
// key; three chests; fresh keys bought; three chests more; no thanks; the next level's start.
class Flow {
 public:
  Flow(const std::string& dir, KillPlan plan, Record* record) : plan_(plan), record_(record) {
    engine::PrefsStore::SetFaultHook([this](engine::StoreStep step) { return OnStoreStep(step); });
    fixture_ = std::make_unique<GameSceneFixture>(content::kGameScene, StorageOn(dir));
  }
  ~Flow() {
    fixture_.reset();
    engine::PrefsStore::SetFaultHook({});
  }

  void Play() {
    Frames(1);
    WinRace(*fixture_, 6, {1, 2});
    Frames(126);
    Tap("Claim Button");
    Frames(180);  // banked at 1.7 s, the room opens after the count-up
    for (int chest : {0, 1, 2}) {
      Tap(ChestName(chest));
      Frames(40);
    }
    Frames(40);
    Tap("Fresh Keys Button");
    Frames(10);
    for (int chest : {3, 4, 5}) {
      Tap(ChestName(chest));
      Frames(40);
    }
    Frames(40);
    Tap("No Thanks Button");
    Frames(30);
  }

 private:
  int OnStoreStep(engine::StoreStep step) {
    if (step == engine::StoreStep::Commit) {
      ++commits_;
      if (record_) record_->afterCommit.push_back(Read(engine::Prefs()));  // what this commit writes
      if (commits_ == plan_.beforeCommit) raise(SIGKILL);
    }
    if (step == engine::StoreStep::BackupCopy && commits_ == plan_.afterCommit) raise(SIGKILL);
    return 0;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      fixture_->Frames();
      ++frames_;
      if (record_) record_->commitsAtFrame.push_back(commits_);
      if (frames_ == plan_.afterFrame) raise(SIGKILL);
    }
  }
  void Tap(const std::string& name) {
    const engine::Vec2 at = fixture_->CentreOf(name);
    engine::Input::Get().InjectPointerDown(at);
    Frames(1);
    engine::Input::Get().InjectPointerUp(at);
    Frames(1);
  }

  KillPlan plan_;
  Record* record_;
  std::unique_ptr<GameSceneFixture> fixture_;
  int commits_ = 0;
  int frames_ = 0;
};

void Prepare(const std::string& dir) {
  auto storage = StorageOn(dir);
  storage->Prefs().SetInt("Coin", kCoinsBefore);
  storage->Prefs().SetInt("Key", kKeysBefore);
}

Snapshot Initial() { return {1, 0, 1, 0, kCoinsBefore, kKeysBefore}; }

Record ReferenceRun() {
  testsupport::TempDir dir;
  Prepare(dir.Str());
  Record record;
  Flow(dir.Str(), {}, &record).Play();
  return record;
}

// Runs each plan in a child of its own, all at once, and returns what each left on disk.
std::vector<Snapshot> KillAll(const std::vector<KillPlan>& plans) {
  std::vector<std::unique_ptr<testsupport::TempDir>> dirs;
  std::vector<pid_t> children;
  for (const KillPlan& plan : plans) {
    dirs.push_back(std::make_unique<testsupport::TempDir>());
    Prepare(dirs.back()->Str());
    const pid_t child = fork();
    if (child == 0) {
      Flow(dirs.back()->Str(), plan, nullptr).Play();
      _exit(0);
    }
    children.push_back(child);
  }
  std::vector<Snapshot> left;
  for (size_t i = 0; i < children.size(); ++i) {
    int status = 0;
    waitpid(children[i], &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "plan " << i << " was not killed";
    engine::Storage reopened(engine::ResolveDataFolder(dirs[i]->Str(), engine::Environment::FromMap({})));
    left.push_back(Read(reopened.Prefs()));
  }
  return left;
}

Snapshot StateAfter(const Record& r, int commits) {
  return commits == 0 ? Initial() : r.afterCommit[static_cast<size_t>(commits - 1)];
}

}  // namespace

// The reference run itself: the states its commits store, one whole step at a time.
TEST(RewardKill, EachCommitOfTheFlowStoresOneWholeStep) {
  const Record r = ReferenceRun();
  // The distinct states in order (a commit that changes none of these keys adds none).
  std::vector<Snapshot> states{Initial()};
  for (const Snapshot& s : r.afterCommit)
    if (!(s == states.back())) states.push_back(s);
  ASSERT_EQ(states.size(), 10u) << "banking, 3 prizes, fresh keys, 3 prizes, the next start";
  EXPECT_EQ(states[1], (Snapshot{2, 1, 2, 1, kCoinsBefore + 12, 3})) << "the level, its coins x2 and its key at once";
  for (size_t k = 2; k < states.size(); ++k) {
    const Snapshot& s = states[k];
    const Snapshot& before = states[k - 1];
    EXPECT_EQ(s.level, 2) << "the level is stored once";
    EXPECT_EQ(s.session, 2);
    const int coinDelta = s.coin - before.coin;
    if (k == 5) {
      EXPECT_EQ(coinDelta, -content::kFreshKeysPrice);
      EXPECT_EQ(s.key, 3) << "fresh keys: the charge and three keys in one commit";
    } else if (k < 9) {
      EXPECT_GE(coinDelta, 20) << "state " << k << ": a prize";
      EXPECT_EQ(s.key, before.key - 1) << "its key goes with it";
    } else {
      EXPECT_EQ(s, (Snapshot{2, 1, 2, 0, before.coin, 0})) << "the next start consumed the level-up";
    }
  }
}

TEST(RewardKill, AKillJustBeforeOrJustAfterAnyCommitKeepsAllOfItOrNoneOfIt) {
  const Record r = ReferenceRun();
  std::vector<KillPlan> plans;
  for (int k = 1; k <= static_cast<int>(r.afterCommit.size()); ++k) {
    plans.push_back({k, 0, 0});
    plans.push_back({0, k, 0});
  }
  const std::vector<Snapshot> left = KillAll(plans);
  for (size_t i = 0; i < plans.size(); ++i) {
    if (plans[i].beforeCommit)
      EXPECT_EQ(left[i], StateAfter(r, plans[i].beforeCommit - 1)) << "killed before commit " << plans[i].beforeCommit;
    else
      EXPECT_EQ(left[i], StateAfter(r, plans[i].afterCommit)) << "killed after commit " << plans[i].afterCommit;
  }
}

TEST(RewardKill, AKillAtAnyFrameOfTheFlowLeavesWhatWasCommittedByThen) {
  const Record r = ReferenceRun();
  const int frames = static_cast<int>(r.commitsAtFrame.size());
  std::vector<KillPlan> plans;
  // The frames around the banking and every 37th frame of the rest.
  int bank = 0;
  while (bank < frames && r.commitsAtFrame[static_cast<size_t>(bank)] == 0) ++bank;
  ASSERT_LT(bank, frames) << "the reference run never committed";
  // Frames are counted from 1; the window is cut where the run begins or ends.
  for (int n = std::max(0, bank - 2); n <= std::min(frames - 1, bank + 2); ++n) plans.push_back({0, 0, n + 1});
  for (int n = 1; n <= frames; n += 37) plans.push_back({0, 0, n});
  const std::vector<Snapshot> left = KillAll(plans);
  for (size_t i = 0; i < plans.size(); ++i) {
    const int n = plans[i].afterFrame;
    EXPECT_EQ(left[i], StateAfter(r, r.commitsAtFrame[static_cast<size_t>(n - 1)])) << "killed after frame " << n;
  }
}

namespace {

// A won level from the game's start, its CLAIM, and the count-up: the room is open when the
// stored keys make a set.
void WinAndClaim(GameSceneFixture& f) {
  f.Frames();
  WinRace(f, 5, {1});
  f.Seconds(2.1);
  f.Tap(f.CentreOf("Claim Button"));
  f.Seconds(3.0);
}

}  // namespace

// Keys the room did not spend are never lost: a game killed in the room keeps them, and the
// next room opens with them and the one the next level brings.
TEST(RewardKill, AGameKilledInTheRoomKeepsItsUnusedKeysForTheNextRoom) {
  struct Case {
    const char* name;
    int chestsBankedBeforeTheKill;
    int keysAfterTheKill;  // in the store
    int nextRoomKeys;      // after the next won level
  };
  const Case cases[] = {
      {"killed as the room opens", 0, 3, 4},
      {"killed after one prize was banked", 1, 2, 3},
      {"killed with a chest open and its prize not yet banked", -1, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    Prepare(dir.Str());
    const pid_t child = fork();
    if (child == 0) {
      GameSceneFixture f(content::kGameScene, StorageOn(dir.Str()));
      WinAndClaim(f);
      if (!f.Shown(game::Panels::ChestPanel)) _exit(3);
      if (c.chestsBankedBeforeTheKill != 0) {
        f.Tap(f.CentreOf(ChestName(0)));
        f.Seconds(c.chestsBankedBeforeTheKill > 0 ? 3.5 : 0.5);
      }
      raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not reach the room";

    GameSceneFixture f(content::kGameScene, StorageOn(dir.Str()));
    EXPECT_EQ(game::StoredKeys(), c.keysAfterTheKill);
    WinAndClaim(f);
    ASSERT_TRUE(f.Shown(game::Panels::ChestPanel));
    EXPECT_EQ(Room(f)->KeyCount(), c.nextRoomKeys);
    EXPECT_EQ(game::StoredKeys(), c.nextRoomKeys);
    // Every key opens a chest, and only then do the offers come up.
    for (int chest = 0; chest < c.nextRoomKeys; ++chest) {
      EXPECT_FALSE(f.FindAnywhere("No Thanks Button")->ActiveInHierarchy()) << "a key is left";
      f.Tap(f.CentreOf(ChestName(chest)));
      f.Seconds(0.6);
    }
    f.Seconds(3.0);
    EXPECT_EQ(Room(f)->KeyCount(), 0);
    EXPECT_EQ(game::StoredKeys(), 0);
    EXPECT_TRUE(f.FindAnywhere("No Thanks Button")->ActiveInHierarchy());
  }
}
