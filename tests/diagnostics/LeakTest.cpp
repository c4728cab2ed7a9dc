// The soak's checks catch a leak: a tiny scene reloaded a few times, once playing clean and once
// per kind of leak, watched by the same probe and growth check the soak uses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Notification.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "tests/soak/GrowthCheck.h"
#include "tests/soak/LoadProbe.h"

namespace {

using engine::GameObject;

// A class-wide notification of the tiny scene (it outlives loads, like the game's).
const int kTinyNotificationLine = __LINE__; engine::Notification<> gTinyNotification;

enum class Leak { None, KeptObject, Handler, SequenceFrame, DelayedDestroy, Body };

// What outlives the loads when something leaks: a scene nobody unloads, sequences nobody frees.
struct LeftBehind {
  std::unique_ptr<engine::Scene> keptScene;
  std::vector<engine::Sequence> sequences;
};

// The tiny scene's one behaviour: a sequence, a notification handler, a delayed destroy and a
// body, all of which a load must clean up; and, when asked, one thing it forgets.
class Tiny : public engine::Component {
 public:
  Tiny(Leak leak, LeftBehind& left) : leak_(leak), left_(left) {}

  void Created() override {
    handler_ = gTinyNotification.Subscribe(this, [] {});
    StartSequence(TickSequence());
    GetScene().Destroy(GetScene().CreateObject("fading", &GetGameObject()), 100.0);
    engine::Scene& kept = *left_.keptScene;
    switch (leak_) {
      case Leak::None: break;
      case Leak::KeptObject: kept.CreateObject("left behind"); break;
      case Leak::Handler: gTinyNotification.Subscribe(this, [] {}); break;  // never removed
      case Leak::SequenceFrame: left_.sequences.push_back(TickSequence()); break;  // made, never started or freed
      case Leak::DelayedDestroy: kept.Destroy(kept.Roots().front(), 1e6); break;
      case Leak::Body: kept.Roots().front()->AddComponent<engine::Rigidbody>(); break;
    }
  }
  void Destroyed() override { gTinyNotification.Unsubscribe(handler_); }

 private:
  engine::Sequence TickSequence() {
    for (;;) co_await engine::WaitSeconds(0.5);
  }

  Leak leak_;
  LeftBehind& left_;
  engine::Notification<>::Key handler_ = 0;
};

struct TinyWorld {
  explicit TinyWorld(Leak leak) {
    left.keptScene = std::make_unique<engine::Scene>(engine, "kept", -1);
    left.keptScene->CreateObject("kept root");
    engine::SceneManager::Get().Register({"Tiny", 0, [this, leak](engine::Scene& scene) {
                                            GameObject* root = scene.CreateObject("tiny");
                                            root->AddComponent<Tiny>(leak, left);
                                            GameObject* box = scene.CreateObject("box");
                                            box->AddComponent<engine::Rigidbody>();
                                            box->AddComponent<engine::BoxCollider>();
                                          }});
  }
  ~TinyWorld() {
    // Before the engine: the kept scene and the sequences' owners need it.
    engine.ReplaceScene("empty", -1);
    left.sequences.clear();
    left.keptScene.reset();
  }

  // Loads the tiny scene `loads` times, a second of frames each, every load watched.
  soak::GrowthCheck Run(int loads, int64_t fromVisit) {
    soak::GrowthCheck check(fromVisit);
    soak::LoadProbe probe(engine, [&check](const soak::LoadSnapshot& s) { check.Add(s); });
    for (int i = 0; i < loads; ++i) {
      engine::SceneManager::Get().LoadScene("Tiny");
      for (int f = 0; f < 60; ++f) engine.RunFrame(1.0 / 60);
    }
    return check;
  }

  engine::Engine engine;
  LeftBehind left;
};

TEST(Leak, CleanLoadsGrowNothing) {
  TinyWorld world(Leak::None);
  const soak::GrowthCheck check = world.Run(4, 2);
  EXPECT_FALSE(check.FirstGrowth()) << check.FirstGrowth()->Describe();
  EXPECT_EQ(check.Compared(), 2);
  // What the scene holds at each load is in the snapshot, so a leak of any of it would show.
  const soak::LoadSnapshot& s = *check.Latest("Tiny");
  EXPECT_EQ(s.Value("scenes"), 2) << "the tiny scene and the kept one";
  EXPECT_EQ(s.Value("scene objects"), 4);
  EXPECT_EQ(s.Value("sequence frames"), 1);
  EXPECT_EQ(s.Value("scheduled sequences"), 1);
  EXPECT_EQ(s.Value("delayed destroys"), 1);
  EXPECT_EQ(s.Value("handlers of LeakTest.cpp:" + std::to_string(kTinyNotificationLine)), 2) << "empty + Tiny's";
  EXPECT_EQ(s.Value("physics bodies"), 1);
}

TEST(Leak, EachKindOfLeakGrowsItsCounter) {
  const std::string handlers = "handlers of LeakTest.cpp:" + std::to_string(kTinyNotificationLine);
  struct Case {
    Leak leak;
    std::vector<std::string> grows;
  };
  const Case cases[] = {
      {Leak::KeptObject, {"scene objects", "engine objects"}},
      {Leak::Handler, {"notification handlers", handlers}},
      {Leak::SequenceFrame, {"sequence frames"}},
      {Leak::DelayedDestroy, {"delayed destroys"}},
      {Leak::Body, {"physics bodies", "physics collision objects", "engine objects"}},
  };
  for (const Case& c : cases) {
    TinyWorld world(c.leak);
    const soak::GrowthCheck check = world.Run(4, 2);
    const auto& growth = check.FirstGrowth();
    ASSERT_TRUE(growth) << c.grows.front();
    EXPECT_EQ(growth->visit, 3) << "the first load after the baseline shows it";
    EXPECT_NE(growth->Describe().find(growth->counter), std::string::npos);
    const soak::LoadSnapshot& baseline = *check.Baseline("Tiny");
    const soak::LoadSnapshot& latest = *check.Latest("Tiny");
    for (const std::string& counter : c.grows)
      EXPECT_EQ(latest.Value(counter), baseline.Value(counter) + 2) << counter << ": one more per load";
  }
}

}  // namespace
