/*
 * Checks two ways of pointing at objects that may disappear: references that read empty once their
 * target is freed, and notifications that drop handlers whose owner is gone. Both depend on
 * destruction finishing at the end of a frame or when a scene is replaced.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Notification.h"
#include "tests/platform/core/Recorder.h"

using namespace engine;
using namespace coretest;

TEST(Ref, ReadsEmptyOnceTargetIsFreedAndSlotsAreNotConfused) {
  Journal j;
  EngineFixture f;
  GameObject* a = f.scene.CreateObject("a");
  Ref<Recorder> ra(a->AddComponent<Recorder>(j, "a"));
  Ref<GameObject> refA(a);
  f.scene.Destroy(a);
  EXPECT_TRUE(refA) << "destruction is at the end of the frame";
  f.Frames();
  EXPECT_FALSE(refA);
  EXPECT_FALSE(ra);
  // A new object may take the freed slot; the old reference stays empty.
  GameObject* b = f.scene.CreateObject("b");
  EXPECT_FALSE(refA);
  EXPECT_TRUE(Ref<GameObject>(b));
  Ref<GameObject> empty;
  EXPECT_FALSE(empty);
}

TEST(Ref, EmptyAcrossSceneReplacement) {
  EngineFixture f;
  Ref<GameObject> ref(f.scene.CreateObject("old"));
  f.engine.ReplaceScene("next", 1);
  EXPECT_FALSE(ref);
}

TEST(Notification, StartsWithEmptyHandlerAndSkipsGoneOwners) {
  Journal j;
  EngineFixture f;
  Notification<int> n;
  n.Raise(1);  // nobody listens: nothing happens
  GameObject* a = f.scene.CreateObject("a");
  GameObject* b = f.scene.CreateObject("b");
  std::vector<std::string> heard;
  n.Subscribe(a, [&](int v) { heard.push_back("a" + std::to_string(v)); });
  const auto keyB = n.Subscribe(b, [&](int v) { heard.push_back("b" + std::to_string(v)); });
  n.Raise(2);
  f.scene.Destroy(a);
  f.Frames();
  n.Raise(3);
  n.Unsubscribe(keyB);
  n.Raise(4);
  // The value 1 had no listener, a was gone by 3, and b had unsubscribed before 4.
  EXPECT_EQ(heard, (std::vector<std::string>{"a2", "b2", "b3"}));
}

TEST(Notification, RaisesFromSnapshot) {
  Notification<> n;
  int calls = 0;
  // Declared before the first handler so that the handler can capture it; the real key is filled
  // in before the raise.
  Notification<>::Key second = 0;
  n.Subscribe(nullptr, [&] {
    ++calls;
    n.Unsubscribe(second);                 // removing a later handler during the raise
    n.Subscribe(nullptr, [&] { calls += 100; });  // adding one
  });
  second = n.Subscribe(nullptr, [&] { calls += 10; });
  n.Raise();
  // 1 from the first handler and 10 from the second, which still runs although it was just
  // removed. The added one would have brought 100.
  EXPECT_EQ(calls, 11) << "the raise runs the handlers it started with";
}

TEST(Notification, OutlivesSceneLoads) {
  Notification<> n;
  int calls = 0;
  {
    EngineFixture f;
    // The owner goes with the engine at the end of this block, while the notification and its
    // handler list live on.
    n.Subscribe(f.scene.CreateObject("owner"), [&] { ++calls; });
    n.Raise();
  }
  n.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(n.LiveHandlers(), 0u);
}
