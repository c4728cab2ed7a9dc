/*
 * Checks the animator's core: one-shots and loops over time, Play, typed parameters, rules between
 * states, enabling, and the order in which a scene evaluates its animators. Clips drive a plain
 * opacity value with a write counter, so the tests can tell an unchanged value from one that was
 * written again. Playing a state sets its clock to zero, and the next frame evaluates it there
 * before time advances, hence the extra first frame in many counts. Rules are looked at during
 * that evaluation and not when a parameter is set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorList.h"
#include "platform/core/Engine.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Stands in for a canvas group: the opacity the animation drives.
struct Group {
  float opacity = 1.0f;
  // Tells a repeated write of the same value from no write at all.
  int writes = 0;
};

// Reads the group in the frame callbacks around the animation phase.
class Probe : public Component {
 public:
  // Holds a reference and copies the opacity at each callback, so the group must outlive the
  // probe.
  explicit Probe(const Group& g) : group_(g) {}
  void EachFrame() override { beforeAnimation = group_.opacity; }
  void AfterFrame() override { afterAnimation = group_.opacity; }
  float beforeAnimation = -1.0f;
  float afterAnimation = -1.0f;

 private:
  const Group& group_;
};

// Falls in a straight line from 1 to 0. The track writes through a reference to g, so g has to
// live as long as the clip is played.
AnimationClip Fade(Group& g, float duration, bool loop) {
  AnimationClip clip(duration, loop);
  clip.AddFloatTrack([&g](float v) { g.opacity = v; ++g.writes; }, {{0.0f, 1.0f}, {duration, 0.0f}});
  return clip;
}

struct AnimFixture : ::testing::Test {
  Engine engine{1};
  Scene& scene = engine.ReplaceScene("test", 0);
  Group group;
  GameObject* panel = scene.CreateObject("HomePanel");
  Animator* animator = panel->AddComponent<Animator>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
};

}  // namespace

TEST_F(AnimFixture, FadeOutAtFixedFramesThenLeavesTheValueAlone) {
  Probe* probe = panel->AddComponent<Probe>(group);
  // The state added first is the one the animator starts in. Without a clip it writes nothing, so
  // the count stays at 0.
  animator->AddState("Idle");
  animator->AddState("FadeOut", Fade(group, 1.0f, false));
  Frames(2);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(group.writes, 0);

  // Any value other than the clip's 1.0 will do; it shows below on which side of the animation
  // each callback runs.
  group.opacity = 0.9f;
  animator->Play("FadeOut");
  Frames(1);  // the state's first evaluation is at its start, between EachFrame and AfterFrame
  EXPECT_FLOAT_EQ(probe->beforeAnimation, 0.9f);
  EXPECT_FLOAT_EQ(probe->afterAnimation, 1.0f);
  Frames(30);
  EXPECT_NEAR(group.opacity, 0.5f, 1e-5f);
  Frames(30);
  EXPECT_EQ(group.opacity, 0.0f) << "one second after Play the fade is over, exactly";
  // One write at the start and one for each of the 60 steps; the last lands on the end of the
  // clip.
  EXPECT_EQ(group.writes, 61);
  Frames(30);
  EXPECT_EQ(group.writes, 61) << "a finished one-shot writes its end once, then stops";
  // Changed from outside to show that a finished clip does not write it back.
  group.opacity = 0.7f;
  Frames(5);
  EXPECT_FLOAT_EQ(group.opacity, 0.7f);
}

TEST_F(AnimFixture, LoopWrapsAndScaledTimeDrivesIt) {
  AnimationClip pop(0.5f, true);
  pop.AddTransformTrack(TransformProperty::LocalScale, {{0.0f, Vec3(1.0f)}, {0.25f, Vec3(2.0f)}, {0.5f, Vec3(1.0f)}});
  animator->AddState("Pop", pop);
  Frames(1 + 45);  // 0.75 s into the loop: 0.25 s into its second turn
  // The scale peaks at 2 a quarter second into a turn, which is where 0.75 s falls after the wrap
  // at 0.5 s.
  EXPECT_NEAR(panel->GetTransform().LocalScale().x, 2.0f, 1e-4f);
  Frames(9);  // 0.9 s: 0.4 s into the turn
  // At 0.4 s the scale has come down 0.15 of the 0.25 s from 2 to 1: 2 - 0.6 = 1.4.
  EXPECT_NEAR(panel->GetTransform().LocalScale().y, 1.4f, 1e-4f);

  // A time scale of zero freezes the state clock while frames go on.
  engine.GetTime().SetTimeScale(0.0f);
  Frames(7);
  EXPECT_NEAR(panel->GetTransform().LocalScale().y, 1.4f, 1e-4f);
  EXPECT_NEAR(animator->StateTime(), 0.9, 1e-9);
  engine.GetTime().SetTimeScale(0.5f);
  // Twelve frames at half speed are 12 / 60 * 0.5 = 0.1 s, which takes the clock from 0.9 to 1.0.
  Frames(12);  // 0.1 s of game time
  EXPECT_NEAR(animator->StateTime(), 1.0, 1e-9);
}

TEST_F(AnimFixture, PlaySwitchesAndRestartsStates) {
  animator->AddState("A", Fade(group, 1.0f, true));
  animator->AddState("B");
  EXPECT_EQ(animator->CurrentState(), "A");
  // One entry frame and 30 steps make 0.5 s.
  Frames(31);
  EXPECT_NEAR(animator->StateTime(), 0.5, 1e-9);

  animator->Play("B");
  EXPECT_EQ(animator->CurrentState(), "B");
  Frames(11);
  EXPECT_NEAR(animator->StateTime(), 10 * kFrame, 1e-9);
  // Remembered so that the return to A can be shown to cost exactly one write.
  const int writes = group.writes;
  EXPECT_NEAR(group.opacity, 0.5f, 1e-5f) << "a state without a clip leaves properties as they were";

  animator->Play("A");
  Frames(1);
  EXPECT_EQ(animator->StateTime(), 0.0) << "Play restarts even a state played before";
  EXPECT_FLOAT_EQ(group.opacity, 1.0f);
  EXPECT_EQ(group.writes, writes + 1);

  testsupport::LogCapture log;
  // An unknown name leaves the current state as it is and logs one warning.
  animator->Play("Missing");
  EXPECT_EQ(animator->CurrentState(), "A");
  EXPECT_EQ(log.Count(spdlog::level::warn, "Missing"), 1);
}

TEST_F(AnimFixture, ParametersReadZeroUntilSetAndKeepTheirType) {
  EXPECT_EQ(animator->GetInteger("State"), 0);
  EXPECT_EQ(animator->GetFloat("Run"), 0.0f);
  animator->SetInteger("State", 4);
  animator->SetFloat("Run", 0.2f);
  animator->SetInteger("State", 2);
  EXPECT_EQ(animator->GetInteger("State"), 2);
  EXPECT_FLOAT_EQ(animator->GetFloat("Run"), 0.2f);
  // Asking for a parameter as the other type reads zero, not a converted value: State holds 2 but
  // is no float.
  EXPECT_EQ(animator->GetFloat("State"), 0.0f);
  EXPECT_EQ(animator->GetInteger("Run"), 0);
}

TEST_F(AnimFixture, IntegerParameterDrivesTransitions) {
  for (const char* s : {"Idle", "Run", "Air", "Land"}) animator->AddState(s);
  animator->AddTransition(std::string(Animator::AnyState), "State", 1, "Run");
  animator->AddTransition(std::string(Animator::AnyState), "State", 2, "Air");
  animator->AddTransition("Air", "Jumps", 1, "Land");  // only from Air

  // The condition of the Air rule is met from the start, yet it has no effect until Air is the
  // current state.
  animator->SetInteger("Jumps", 1);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Idle");

  animator->SetInteger("State", 1);
  EXPECT_EQ(animator->CurrentState(), "Idle") << "transitions are taken at evaluation";
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Run");
  Frames(20);
  EXPECT_EQ(animator->CurrentState(), "Run");
  EXPECT_NEAR(animator->StateTime(), 20 * kFrame, 1e-9) << "a rule never re-enters its own state";

  animator->SetInteger("State", 2);
  // Both the switch to Air and the rule out of it are open now, but one evaluation takes one step,
  // so Land comes a frame later.
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Air");
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Land");
}

TEST_F(AnimFixture, RulesMayNameStatesAndParametersBeforeTheyExist) {
  animator->SetInteger("Jumps", 1);  // set before any rule reads it
  animator->AddState("Idle");
  animator->AddTransition("Idle", "State", 3, "Air");      // Air is added later
  animator->AddTransition("Air", "Jumps", 1, "Land");      // Land too
  animator->AddTransition("Nowhere", "State", 3, "Idle");  // a state never added: never applies
  // Meets the rule out of Idle, whose target does not exist yet.
  animator->SetInteger("State", 3);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Idle") << "a rule to a state not yet added does nothing";

  animator->AddState("Air");
  // The rule was kept, so it applies on the first evaluation after its target is added.
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Air");
  animator->AddState("Land");
  // Air is the current state while it is replaced; its rule to Land must still apply on the next
  // frame.
  animator->AddState("Air");  // replacing a state keeps the rules that name it
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Land");
  Frames(3);
  EXPECT_EQ(animator->CurrentState(), "Land");
}

TEST_F(AnimFixture, OnlyActiveEnabledAnimatorsRunAndEnablingReturnsToTheDefault) {
  animator->AddState("Idle");
  animator->AddState("FadeOut", Fade(group, 1.0f, false));
  animator->Play("FadeOut");
  Frames(10);
  const int writes = group.writes;

  // Tests the two switches in turn: first the animator is off on an active object, then it is on
  // while its object is inactive. Neither may write.
  animator->SetEnabled(false);
  Frames(5);
  panel->SetActive(false);
  animator->SetEnabled(true);
  Frames(5);
  EXPECT_EQ(group.writes, writes);

  panel->SetActive(true);
  // Checked without running a frame: becoming active again drops the state played earlier at once.
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimFixture, AnAnimationThatSwitchesAnotherAnimatorOffStopsItThatFrame) {
  GameObject* other = scene.CreateObject("other");
  Animator* second = other->AddComponent<Animator>();
  Group otherGroup;
  // The fixture's animator was made first and is evaluated first, so it can switch this one off
  // before its turn in the same frame.
  second->AddState("Fade", Fade(otherGroup, 1.0f, true));
  AnimationClip switchOff(1.0f, true);
  // The track ignores its value and uses the write as a callback in the middle of the animation
  // phase.
  switchOff.AddFloatTrack([other](float) { other->SetActive(false); }, {{0.0f, 0.0f}});
  animator->AddState("Off", switchOff);
  Frames(3);
  // Zero writes, not one, show that the running pass itself skips an animator switched off part
  // way through.
  EXPECT_EQ(otherGroup.writes, 0);
  EXPECT_FALSE(other->ActiveSelf());
}

// Animators leave the scene's list in any order (a teardown takes them about in the order they
// came); those left are evaluated in the order they were made, once each, new ones after them.
TEST(AnimatorList, AnimatorsLeavingInAnyOrderLeaveTheOthersInTheirOrder) {
  struct Case {
    const char* name;
    // Ids in the order of destruction, each also the object's index in the list below.
    std::vector<int> destroyed;
  };
  const std::vector<Case> cases = {
      {"in the order they came", {0, 1, 2}},
      {"backwards", {4, 3, 2}},
      {"from the middle out", {2, 1, 3}},
      {"all", {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine{1};
    Scene& scene = engine.ReplaceScene("test", 0);
    std::vector<int> evaluated;
    std::vector<GameObject*> objects;
    // Makes an animator whose only effect is to note its id, so one frame yields the order of
    // evaluation. The id is captured by value, as it differs for each.
    const auto add = [&](int id) {
      GameObject* o = scene.CreateObject("Animated " + std::to_string(id));
      AnimationClip clip(1.0f, true);
      clip.AddFloatTrack([&evaluated, id](float) { evaluated.push_back(id); }, {{0.0f, 0.0f}, {1.0f, 1.0f}});
      o->AddComponent<Animator>()->AddState("Loop", std::move(clip));
      objects.push_back(o);
    };
    for (int id = 0; id < 5; ++id) add(id);
    engine.RunFrame(kFrame);
    // Destroyed in the order the case lists, which is what varies the gaps left behind.
    for (int id : c.destroyed) scene.Destroy(objects[static_cast<size_t>(id)]);
    // Gives the scene a frame to finish the removals before a new animator joins.
    engine.RunFrame(kFrame);
    add(5);
    // Drops the ids noted by the earlier frames, so one full pass is left to compare.
    evaluated.clear();
    engine.RunFrame(kFrame);
    // The survivors in ascending order, with the late one at the end: destroying 2, 1 and 3 leaves
    // 0, 4 and 5, and destroying the first five leaves 5 alone.
    std::vector<int> expected;
    for (int id = 0; id < 6; ++id)
      if (std::find(c.destroyed.begin(), c.destroyed.end(), id) == c.destroyed.end()) expected.push_back(id);
    EXPECT_EQ(evaluated, expected);
    EXPECT_EQ(scene.Extension<AnimatorList>().Count(), expected.size());
  }
}
