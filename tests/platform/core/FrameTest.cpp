/*
 * Pins down the order of work inside one engine frame and the pace of the fixed steps. Hooks and
 * component callbacks write numbered entries into one journal, which is then compared as a whole.
 * The timing tests count physics steps against game time instead. A fixed step is 0.02 s, while a
 * fixture frame is 1/60 s, so some frames run no step at all.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/platform/core/Recorder.h"

using namespace engine;
using namespace coretest;

namespace {

class Phases : public Component {
 public:
  explicit Phases(Journal& j) : j_(j) {}
  void FirstFrame() override { j_.push_back("3 FirstFrame"); StartSequence(Tick()); }
  void EachStep() override { j_.push_back("4 EachStep"); }
  void EachFrame() override { j_.push_back("5 EachFrame"); }
  void AfterFrame() override { j_.push_back("8 AfterFrame"); }
  Sequence Tick() {
    for (;;) {
      // The wait comes before the first entry, so a sequence started in FirstFrame writes nothing
      // until the next frame.
      co_await NextFrame();
      j_.push_back("6 sequence");
    }
  }

 private:
  Journal& j_;
};

}  // namespace

TEST(Frame, ElevenStepsInOrder) {
  Journal j;
  EngineFixture f;
  // The hooks are added from last to first, so the expected order can only come from the phases,
  // not from the order of registration.
  f.engine.AddHook(FramePhase::Render, [&] { j.push_back("11 render"); });
  f.engine.AddHook(FramePhase::AfterFrameServices, [&] { j.push_back("9 services"); });
  f.engine.AddHook(FramePhase::Animation, [&] { j.push_back("7 animation"); });
  f.engine.AddHook(FramePhase::BeforeEachFrame, [&] { j.push_back("5 clicks"); });
  f.engine.AddHook(FramePhase::PhysicsStep, [&] { j.push_back("4 physics"); });
  f.engine.AddHook(FramePhase::SceneLoad, [&] { j.push_back("2 load"); });
  f.engine.AddHook(FramePhase::InputLatch, [&] { j.push_back("1 input"); });
  GameObject* o = f.scene.CreateObject("o");
  o->AddComponent<Phases>(j);
  f.Frames(1);
  // The first frame takes 1/60 s, too short for a step; the 0.02 s frame below brings the total to
  // about 0.037 s and runs one.
  j.clear();
  f.scene.Destroy(o);
  o->AddComponent<Recorder>(j, "gone");  // marked: never heard of again but in destruction
  f.engine.RunFrame(0.02);
  // Only the hooks are left, since a marked object's components are called in no phase.
  EXPECT_EQ(j, (Journal{"1 input", "2 load", "4 physics", "5 clicks", "7 animation", "9 services", "11 render"}));
}

TEST(Frame, FullFrameOrderWithComponents) {
  Journal j;
  EngineFixture f;
  f.engine.AddHook(FramePhase::PhysicsStep, [&] { j.push_back("4 physics"); });
  f.engine.AddHook(FramePhase::Animation, [&] { j.push_back("7 animation"); });
  f.scene.CreateObject("o")->AddComponent<Phases>(j);
  f.engine.RunFrame(0.02);
  f.engine.RunFrame(0.02);
  EXPECT_EQ(j, (Journal{"3 FirstFrame", "4 EachStep", "4 physics", "5 EachFrame", "7 animation", "8 AfterFrame",
                        "4 EachStep", "4 physics", "5 EachFrame", "6 sequence", "7 animation", "8 AfterFrame"}));
}

TEST(Frame, FixedStepsKeepPaceWithScaledTime) {
  struct Case { float scale; int frames; int steps; };
  // Steps are the whole number of 0.02 s units in the scaled time: 5 frames at scale 1 are 0.083
  // s, so 4 steps, and 60 frames at scale 0.5 are 0.5 s, so 25. At scale 0 no step runs.
  const Case cases[] = {{1.0f, 5, 4}, {1.0f, 60, 50}, {0.5f, 60, 25}, {0.0f, 60, 0}, {2.0f, 30, 50}};
  for (const Case& c : cases) {
    Journal j;
    EngineFixture f;
    int steps = 0;
    double lastStepTime = -1;
    float stepDelta = 0;
    f.engine.AddHook(FramePhase::PhysicsStep, [&] {
      ++steps;
      lastStepTime = f.engine.GetTime().Now();
      stepDelta = f.engine.GetTime().DeltaTime();
    });
    f.engine.GetTime().SetTimeScale(c.scale);
    f.Frames(c.frames);
    EXPECT_EQ(steps, c.steps) << "scale " << c.scale << " frames " << c.frames;
    if (steps > 0) {
      EXPECT_FLOAT_EQ(stepDelta, 0.02f);
      // The first step runs at time 0, so step n sees 0.02 * (n - 1).
      EXPECT_NEAR(lastStepTime, 0.02 * (steps - 1), 1e-9) << "the fixed-step clock inside a step";
    }
  }
}

TEST(Frame, StalledFrameRunsAFewStepsAndDropsTheRest) {
  EngineFixture f;
  int steps = 0;
  f.engine.AddHook(FramePhase::PhysicsStep, [&] { ++steps; });
  f.engine.SetMaxStepsPerFrame(5);
  f.engine.RunFrame(2.0);
  // Two seconds would be 100 steps; the limit lets 5 through.
  EXPECT_EQ(steps, 5);
  f.engine.RunFrame(0.02);
  EXPECT_EQ(steps, 6) << "the backlog is dropped, not run later";
}

TEST(Frame, GameTimeIsDoubleAndFrameCounterCounts) {
  EngineFixture f;
  for (int i = 0; i < 600; ++i) f.engine.RunFrame(1.0 / 60.0);
  // A float near 10 has a spacing of about 1e-6, so a clock kept in single precision could not
  // meet this tolerance.
  EXPECT_NEAR(f.engine.GetTime().Now(), 10.0, 1e-9);
  EXPECT_EQ(f.engine.GetTime().FrameCount(), 600u);
}
