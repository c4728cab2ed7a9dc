/*
 * Runs coroutine sequences owned by a component through whole engine frames and compares the
 * complete journal of what ran on which frame. A test starts a sequence on its owner, advances
 * time through the fixture's Frames() and then reads the journal, so one comparison shows the
 * order, the timing and that nothing extra ran. The journal is shared by reference between the
 * test and the component, so it has to outlive the engine that owns the component.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace coretest;

namespace {

// A component whose sequences write to a journal with the frame they ran on.
class Sequencer : public Component {
 public:
  explicit Sequencer(Journal& j) : j_(j) {}

  // The frame count is read again after each wait, so an entry names the frame of the resumption:
  // Waits("s", 0.1, 2) started on frame 1 gives s:start@1, s:0@7 and s:1@13.
  Sequence Waits(std::string label, double seconds, int repeats) {
    j_.push_back(label + ":start@" + std::to_string(Engine::Get().GetTime().FrameCount()));
    for (int i = 0; i < repeats; ++i) {
      co_await WaitSeconds(seconds);
      j_.push_back(label + ":" + std::to_string(i) + "@" + std::to_string(Engine::Get().GetTime().FrameCount()));
    }
  }
  Sequence Frames(std::string label, int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      j_.push_back(label + "@" + std::to_string(Engine::Get().GetTime().FrameCount()));
    }
  }
  Sequence StopsItself() {
    co_await NextFrame();  // the handle is known from here on
    j_.push_back("self:before");
    StopSequence(self);
    j_.push_back("self:goes on to its next wait");
    co_await NextFrame();
    j_.push_back("self:never");
  }
  // Set by the test from the result of StartSequence(). The first step runs inside that call,
  // before the assignment, which is why StopsItself() waits one frame before it reads this.
  SequenceHandle self;

 private:
  Journal& j_;
};

// Bases are built in the order listed and destroyed in reverse. With the journal in the first
// base, it exists before the engine fixture and is still there while components holding a
// reference to it are torn down.
struct JournalHolder {
  Journal j;
};
struct SeqFixture : JournalHolder, EngineFixture {
  GameObject* object = scene.CreateObject("owner");
  Sequencer* seq = object->AddComponent<Sequencer>(j);
};

}  // namespace

TEST(Sequence, FirstStepRunsInsideStart) {
  SeqFixture f;
  // No frame is run here, so the entry can only come from StartSequence() itself.
  f.seq->StartSequence(f.seq->Waits("s", 1.0, 1));
  EXPECT_EQ(f.j, (Journal{"s:start@0"}));
}

TEST(Sequence, WaitIsDueOnFirstFrameAtOrPastItsTime) {
  SeqFixture f;
  f.Frames(1);  // frame 1, t = 1/60
  f.seq->StartSequence(f.seq->Waits("s", 0.1, 2));
  // 1/60 + 0.1 = 7/60: due at frame 7 (t = 7/60, within the tolerance), then 13.
  f.Frames(20);
  EXPECT_EQ(f.j, (Journal{"s:start@1", "s:0@7", "s:1@13"}));
}

TEST(Sequence, ZeroWaitAndNextFrameResumeOnTheNextFrame) {
  SeqFixture f;
  f.seq->StartSequence(f.seq->Waits("zero", 0.0, 1));
  f.seq->StartSequence(f.seq->Frames("next", 2));
  f.Frames(3);
  EXPECT_EQ(f.j, (Journal{"zero:start@0", "zero:0@1", "next@1", "next@2"}));
}

TEST(Sequence, SameFrameOrderIsDueTimeThenWaitStart) {
  SeqFixture f;
  f.seq->StartSequence(f.seq->Waits("late", 0.05, 1));   // due 0.05
  // 0.04 s is 2.4 frames and 0.05 s is 3, so both are first reached on frame 3. That makes the
  // order by due time visible inside a single frame, although "late" was started first.
  f.seq->StartSequence(f.seq->Waits("early", 0.04, 1));  // due 0.04, same frame (frame 3)
  f.seq->StartSequence(f.seq->Waits("tie", 0.05, 1));    // same due time as "late", began later
  f.Frames(4);
  EXPECT_EQ(f.j, (Journal{"late:start@0", "early:start@0", "tie:start@0", "early:0@3", "late:0@3", "tie:0@3"}));
}

TEST(Sequence, StopsWhenOwnerDeactivatedDestroyedOrStopped) {
  // Each way of ending a sequence must leave the same journal, so the cases differ only in the
  // call made between the two runs of frames.
  struct Case { const char* name; std::function<void(SeqFixture&, SequenceHandle)> stop; };
  const Case cases[] = {
      {"deactivate", [](SeqFixture& f, SequenceHandle) { f.object->SetActive(false); }},
      {"deactivate parent", [](SeqFixture& f, SequenceHandle) {
         GameObject* p = f.scene.CreateObject("p");
         f.object->SetParent(p);
         p->SetActive(false);
       }},
      {"destroy", [](SeqFixture& f, SequenceHandle) { f.scene.Destroy(f.object); }},
      {"handle", [](SeqFixture& f, SequenceHandle h) { f.seq->StopSequence(h); }},
      {"stop all", [](SeqFixture& f, SequenceHandle) { f.seq->StopAllSequences(); }},
  };
  for (const Case& c : cases) {
    SeqFixture f;
    SequenceHandle h = f.seq->StartSequence(f.seq->Frames("s", 10));
    f.Frames(2);
    c.stop(f, h);
    // A sequence that was still alive would add s@3 to s@7 here, as it has ten steps to give.
    f.Frames(5);
    EXPECT_EQ(f.j, (Journal{"s@1", "s@2"})) << c.name;
    EXPECT_EQ(f.scene.Sequences().LiveCount(), 0u) << c.name;
  }
}

TEST(Sequence, ReactivatedOwnerDoesNotResumeOldSequences) {
  SeqFixture f;
  f.seq->StartSequence(f.seq->Frames("s", 10));
  f.Frames(1);
  f.object->SetActive(false);
  // No frame runs between the two calls, so the deactivation itself must end the sequence. A check
  // made only on the next frame would find the owner active again and carry on.
  f.object->SetActive(true);
  f.Frames(3);
  EXPECT_EQ(f.j, (Journal{"s@1"}));
}

TEST(Sequence, StepThatStopsItselfRunsToItsNextWaitOnly) {
  SeqFixture f;
  f.seq->self = f.seq->StartSequence(f.seq->StopsItself());
  f.Frames(3);
  EXPECT_EQ(f.j, (Journal{"self:before", "self:goes on to its next wait"}));
  EXPECT_EQ(f.scene.Sequences().LiveCount(), 0u);
}

TEST(Sequence, StaleAndEmptyHandlesDoNothing) {
  SeqFixture f;
  SequenceHandle done = f.seq->StartSequence(f.seq->Frames("a", 1));
  f.Frames(2);
  f.seq->StartSequence(f.seq->Frames("b", 3));
  // "a" ended on frame 1, so its handle is stale and must not hit "b", which was started later on
  // the same component.
  f.seq->StopSequence(done);
  f.seq->StopSequence(SequenceHandle{});
  f.Frames(3);
  EXPECT_EQ(f.j, (Journal{"a@1", "b@3", "b@4", "b@5"}));
}

TEST(Sequence, InactiveOwnerStartsNothingAndWarns) {
  SeqFixture f;
  testsupport::LogCapture log;
  f.object->SetActive(false);
  SequenceHandle h = f.seq->StartSequence(f.seq->Waits("s", 0, 1));
  EXPECT_FALSE(h);
  EXPECT_TRUE(f.j.empty());
  EXPECT_EQ(log.Count(spdlog::level::warn), 1);
}

TEST(Sequence, DisabledOrNotYetCreatedOwnerCanOwnSequences) {
  // SeqFixture does not fit, because it creates its object outside a construction scope. The
  // journal is declared before the fixture for the same lifetime reason as there.
  Journal j;
  EngineFixture f;
  Sequencer* seq = nullptr;
  {
    Scene::ConstructionScope scope(f.scene);
    seq = f.scene.CreateObject("o")->AddComponent<Sequencer>(j);
    ASSERT_FALSE(seq->WasCreated());
    seq->StartSequence(seq->Frames("early", 1));
  }
  // Disabling the component neither ends the sequence already started nor prevents a new one,
  // unlike deactivating its object.
  seq->SetEnabled(false);
  seq->StartSequence(seq->Frames("disabled", 1));
  f.Frames(1);
  EXPECT_EQ(j, (Journal{"early@1", "disabled@1"}));
}

TEST(Sequence, WaitsRunOnScaledTime) {
  SeqFixture f;
  f.engine.GetTime().SetTimeScale(0.5f);
  f.seq->StartSequence(f.seq->Waits("s", 0.1, 1));
  f.Frames(11);
  // The one entry is the start. Eleven frames at half speed are 11/120 s, about 0.092, still short
  // of 0.1.
  EXPECT_EQ(f.j.size(), 1u);
  f.Frames(1);  // 12 frames at half speed = 0.1 s of game time
  EXPECT_EQ(f.j.back(), "s:0@12");
}
