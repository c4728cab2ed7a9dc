#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/PoseBlend.h"
#include "platform/core/Component.h"

namespace engine {

// The animation state machine: named states that each play a clip, named integer and float
// parameters, and transitions picked by integer parameters. It is evaluated once a frame, after
// the timed sequences, with the scaled frame delta, while it is enabled and its object active.
//
// A state starts at time 0 in the first evaluation after it is entered, so a Play() in a frame's
// callbacks shows the clip's first values in that same frame. A one-shot clip writes its end
// values once and then leaves its properties to others; a loop writes every frame. Enabling the
// animator (again) returns it to its default state, the first one added; parameters are kept.
//
// A body that moves needs more than that, and the animator offers it:
// - a blend state plays several motions (clips) at once, weighted by a float parameter: a
//   motion has a threshold, and a value between two thresholds mixes their two motions. The
//   loops of a blend run in step (each at the same share of its own length);
// - a state's clock may run faster or slower, by a factor and a float parameter (a run cycle
//   whose pace follows the ground speed);
// - with `crossFade` set, a change of state blends from the pose shown to the new state's over
//   that many seconds, and a change of a blend's parameter is followed over `blendFollow`
//   seconds, so nothing pops. While it blends, states write their transform tracks every frame,
//   one-shots included (held at their end); float tracks are never blended: the current
//   state's heaviest motion writes them.
class Animator : public Component {
 public:
  // The `from` of a transition that applies whatever the current state is.
  static constexpr std::string_view AnyState = "Any State";

  struct Condition {
    std::string parameter;
    int value;
  };
  struct Motion {
    float threshold;
    AnimationClip clip;
  };

  // Seconds a change of state takes to blend into the new state; 0 switches at once.
  float crossFade = 0.0f;
  // Seconds a blend state takes to follow a change of its parameter; 0 follows at once.
  float blendFollow = 0.0f;
  // Only worth evaluating where the camera can see it (an ornament that stands still, such as a
  // spinning coin): while it just loops one clip it waits out of sight, and catches up the
  // time it waited when it comes into view. See AnimatorList.
  bool onlyInSight = false;

  // A state with no clip plays nothing. A second state of the same name replaces the first.
  void AddState(std::string name, AnimationClip clip = {});
  // A state blending `motions` by the float `parameter` (kept sorted by threshold; below the
  // first or above the last, that motion alone plays).
  void AddBlendState(std::string name, std::string parameter, std::vector<Motion> motions);
  // The state's clock runs `speed` times game time, times the float `parameter` when one is
  // named (negative products count as 0).
  void SetStateSpeed(std::string_view state, float speed, std::string parameter = {});
  bool HasState(std::string_view name) const { return FindState(name) >= 0; }
  // Enters a state at its start, even the current one. An unknown state is a content error:
  // a warning, and the current state plays on.
  void Play(std::string_view state);
  // Empty when the animator has no state.
  const std::string& CurrentState() const;
  // Seconds of scaled time since the current state was first evaluated.
  double StateTime() const { return stateTime_; }
  // How far a cross-fade into the current state has come: 0 just entered, 1 done.
  float StateWeight() const { return weight_; }

  // When every condition holds, move from `from` (or AnyState) to `to`. Rules are checked in
  // the order they were added, at evaluation, and the first that applies wins; a rule never
  // re-enters the state it leads to (the next rule is checked instead).
  void AddTransition(std::string from, std::string parameter, int value, std::string to);
  void AddTransition(std::string from, std::vector<Condition> conditions, std::string to);

  // Parameters exist once set; an unset one reads as 0.
  void SetInteger(const std::string& name, int value) { integerValues_[IntegerSlot(name)] = value; }
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floatValues_[FloatSlot(name)] = value; }
  float GetFloat(const std::string& name) const;

  // One evaluation: transitions, then the current clip advanced by `delta` seconds.
  void Evaluate(double delta);
  // Marked onlyInSight and just looping a clip (or done with a one-shot): entered and evaluated,
  // no transitions to check, no blend and no fade. Only Play() or enabling it again changes what
  // it shows then.
  bool CanWaitOutOfSight() const;

  void Created() override;
  void Enabled() override;
  void Destroyed() override;

 private:
  friend class AnimatorList;
  struct StateMotion {
    float threshold;
    std::shared_ptr<const AnimationClip> clip;  // shared so an evaluation survives AddState
  };
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  struct State {
    std::string name;
    std::vector<StateMotion> motions;
    std::string blendParameter;
    float speed = 1.0f;
    std::string speedParameter;
    // The float slots of the two parameters, kNoSlot for none.
    size_t blendSlot = kNoSlot;
    size_t speedSlot = kNoSlot;
  };
  // The rules keep their names as given and, looked up once, what the names stand for: checking
  // them every frame then reads slots and compares indices instead of searching by name.
  static constexpr int kAnyState = -2;
  struct Transition {
    std::string from;
    std::vector<Condition> conditions;
    std::string to;
    int fromState = -1;  // kAnyState, a state's index, or -1 for a state not (yet) added
    int toState = -1;
    std::vector<size_t> conditionSlots;  // one integer slot per condition
  };
  // One state being shown: its clocks and how much of each motion it plays.
  struct Playback {
    int state = -1;
    double clock = 0.0;  // seconds of the state's own clock
    double phase = 0.0;  // turns of its loops, for a blend
    float weight = 1.0f;  // in the fading group: its share of what fades out
    std::vector<float> motionWeights;
  };
  int FindState(std::string_view name) const;
  // The slot of a parameter's value, made (holding 0, as an unset one reads) on first use.
  size_t IntegerSlot(const std::string& name);
  size_t FloatSlot(const std::string& name);
  size_t FloatSlotOrNone(const std::string& name) { return name.empty() ? kNoSlot : FloatSlot(name); }
  void ResolveStates(Transition& t) const;
  void Enter(int state, bool snap);
  void ApplyTransitions();
  bool Blends(const State& state) const;
  void TargetWeights(const State& state, std::vector<float>& out) const;
  void Advance(Playback& playback, double delta);
  double MotionTime(const Playback& playback, size_t motion) const;
  void AddPlayback(const Playback& playback, float weight);
  void EvaluateBlended(double delta);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, size_t, std::less<>> integerSlots_;
  std::vector<int> integerValues_;
  std::map<std::string, size_t, std::less<>> floatSlots_;
  std::vector<float> floatValues_;
  int current_ = -1;
  double stateTime_ = 0.0;
  bool entered_ = false;     // entered, not yet evaluated: the next evaluation is at time 0
  bool endWritten_ = false;  // a one-shot clip's end values are written
  Playback now_;
  float weight_ = 1.0f;            // of the current state, against the fading ones
  std::vector<Playback> fading_;   // the states a cross-fade leaves, shares adding up to 1
  std::vector<float> targets_;     // scratch
  PoseBlend pose_;                 // scratch
  // The scene's animator list keeps these: the turn of creation, whether it waits out of sight,
  // and the list's clock when it was last evaluated.
  uint64_t listOrder_ = 0;
  bool waiting_ = false;
  double seenAt_ = 0.0;
};

}  // namespace engine
