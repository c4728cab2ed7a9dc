/*
 * Checks when a requested scene change takes effect and which callbacks run around it. A fixture
 * registers two small scenes whose Recorder components write their callbacks to a shared journal.
 * The tests request a load, run frames and read the journal, the active scene's name or the
 * progress of the load.
 */
#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "tests/platform/core/Recorder.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

struct ScenesFixture {
  // Declared before the engine and so destroyed after it: recorders that report while the engine
  // shuts down still have a journal.
  Journal j;
  Engine engine{1};
  SceneManager& scenes = SceneManager::Get();
  ScenesFixture() {
    // The builder captures this, so the fixture has to outlive any load of its scenes. The number
    // is the index by which a scene can also be loaded.
    scenes.Register({"Loading", 0, [this](Scene& s) { s.CreateObject("loader")->AddComponent<Recorder>(j, "loader"); }});
    scenes.Register({"Game", 1, [this](Scene& s) { s.CreateObject("game")->AddComponent<Recorder>(j, "game"); }});
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
};

}  // namespace

TEST(SceneManager, SynchronousLoadAppliesAtStartOfNextFrame) {
  ScenesFixture f;
  f.scenes.LoadSceneNow("Loading");
  // The Ref turns false once its object is destroyed, which shows the moment the old scene goes.
  Ref<GameObject> old(f.engine.ActiveScene()->Find("loader"));
  f.Frames();
  // Drops the entries of the first load, leaving only those of the switch to compare.
  f.j.clear();
  ASSERT_TRUE(f.scenes.LoadScene("Game"));
  EXPECT_TRUE(old) << "nothing happens inside the call";
  EXPECT_EQ(f.engine.ActiveScene()->Name(), "Loading");
  f.Frames();
  EXPECT_FALSE(old);
  EXPECT_EQ(f.engine.ActiveScene()->Name(), "Game");
  // Old scene's callbacks, then the new one's creation, then the new frame goes on.
  EXPECT_EQ(f.j, (Journal{"loader.Disabled", "loader.Destroyed", "game.Created", "game.Enabled", "game.FirstFrame", "game.EachStep",
                          "game.EachFrame", "game.AfterFrame"}));
}

TEST(SceneManager, ReloadDropsSequencesAndKeepsGameTime) {
  ScenesFixture f;
  f.scenes.LoadSceneNow("Game");
  f.Frames(30);
  const double before = f.engine.GetTime().Now();
  f.scenes.LoadScene("Game");
  f.Frames();
  // The clock runs on across a reload and does not start again at 0.
  EXPECT_GT(f.engine.GetTime().Now(), before);
  EXPECT_EQ(f.engine.ActiveScene()->Sequences().LiveCount(), 0u);
}

TEST(SceneManager, UnknownSceneIsRefused) {
  ScenesFixture f;
  EXPECT_FALSE(f.scenes.LoadScene("Nowhere"));
  EXPECT_FALSE(f.scenes.LoadScene(7));
  // A refused request leaves nothing queued for the next frame.
  EXPECT_FALSE(f.scenes.LoadPending());
}

TEST(SceneManager, AsyncLoadReportsProgressAndHoldsActivation) {
  ScenesFixture f;
  f.scenes.LoadSceneNow("Loading");
  auto op = f.scenes.LoadSceneAsync(1);
  op->SetAllowSceneActivation(false);
  float last = 0.0f;
  for (int i = 0; i < 10; ++i) {
    f.Frames();
    // Progress may stand still but not fall, and while activation is held it stops at 0.9.
    EXPECT_GE(op->Progress(), last);
    EXPECT_LE(op->Progress(), 0.9f);
    last = op->Progress();
  }
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(f.engine.ActiveScene()->Name(), "Loading");
  EXPECT_TRUE(coretest::Only(f.j, "game.Created").empty() && f.j.end() == std::find(f.j.begin(), f.j.end(), "game.Created"))
      << "no callback of the held scene runs";
  // One frame after permission is given, the load is done and the new scene has already had its
  // first frame.
  op->SetAllowSceneActivation(true);
  f.Frames();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(f.engine.ActiveScene()->Name(), "Game");
  EXPECT_NE(std::find(f.j.begin(), f.j.end(), "game.FirstFrame"), f.j.end());
}
