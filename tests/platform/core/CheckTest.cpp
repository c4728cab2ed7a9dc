/*
 * Pins down the message a failed check prints before the process stops, and that a passing check
 * has no effect. EXPECT_DEATH runs its statement in a child process, so the test itself carries
 * on.
 */
#include <gtest/gtest.h>

#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "tests/platform/core/Recorder.h"

using namespace engine;

// What a failed check says: the reason, the condition and where; then the process stops.
TEST(CheckDeathTest, AFailedCheckSaysWhyAndWhereAndAborts) {
  // The expected text is a regular expression, hence the escaped parentheses.
  EXPECT_DEATH(CheckFailed("ready", "the rig has no pivot", "Rig.cpp", 42),
               "check failed: the rig has no pivot \\(ready\\) at Rig.cpp:42");
}

#ifndef NDEBUG
TEST(CheckDeathTest, ReadingThroughAReferenceWhoseTargetIsGoneStopsADebugBuild) {
  coretest::EngineFixture f;
  Ref<GameObject> ref = f.scene.CreateObject("Gone");
  f.scene.Destroy(ref.Get());
  // Destroy only marks the object; the reference turns empty once this frame has ended.
  f.Frames(1);
  EXPECT_DEATH(static_cast<void>(ref->Name()), "read through an empty reference");
  EXPECT_DEATH(static_cast<void>((*Ref<GameObject>()).Name()), "read through an empty reference");
}
#endif

TEST(Check, APassingCheckDoesNothing) {
  int calls = 0;
  ENGINE_CHECK(calls == 0, "nothing has run yet");
  Ref<GameObject> empty;
  EXPECT_FALSE(empty) << "testing a reference is not reading through it";
  EXPECT_EQ(calls, 0);
}
