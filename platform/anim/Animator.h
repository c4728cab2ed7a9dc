#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace engine {

// The animation state machine: named states that each play a clip, named integer and float
// parameters, and transitions picked by an integer parameter. It is evaluated once a frame, after
// the timed sequences, with the scaled frame delta, while it is enabled and its object active.
//
// A state starts at time 0 in the first evaluation after it is entered, so a Play() in a frame's
// callbacks shows the clip's first values in that same frame. A one-shot clip writes its end
// values once and then leaves its properties to others; a loop writes every frame. Enabling the
// animator (again) returns it to its default state, the first one added; parameters are kept.
class Animator : public Component {
 public:
  // The `from` of a transition that applies whatever the current state is.
  static constexpr std::string_view AnyState = "Any State";

  // A state with no clip plays nothing. A second state of the same name replaces the first's clip.
  void AddState(std::string name, AnimationClip clip = {});
  bool HasState(std::string_view name) const { return FindState(name) >= 0; }
  // Enters a state at its start, even the current one. An unknown state is a content error:
  // a warning, and the current state plays on.
  void Play(std::string_view state);
  // Empty when the animator has no state.
  const std::string& CurrentState() const;
  // Seconds of scaled time since the current state was first evaluated.
  double StateTime() const { return stateTime_; }

  // When `parameter` equals `value`, move from `from` (or AnyState) to `to`. Rules are checked
  // in the order they were added, at evaluation, and the first that applies wins; a rule never
  // re-enters the state it leads to.
  void AddTransition(std::string from, std::string parameter, int value, std::string to);

  // Parameters exist once set; an unset one reads as 0.
  void SetInteger(const std::string& name, int value) { integers_[name] = value; }
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;

  // One evaluation: transitions, then the current clip advanced by `delta` seconds.
  void Evaluate(double delta);

  void Created() override;
  void Enabled() override;
  void Destroyed() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // shared so an evaluation survives AddState
  };
  struct Transition {
    std::string from;
    std::string parameter;
    int value;
    std::string to;
  };
  int FindState(std::string_view name) const;
  void Enter(int state);
  void ApplyTransitions();

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, int, std::less<>> integers_;
  std::map<std::string, float, std::less<>> floats_;
  int current_ = -1;
  double stateTime_ = 0.0;
  bool entered_ = false;     // entered, not yet evaluated: the next evaluation is at time 0
  bool endWritten_ = false;  // a one-shot clip's end values are written
};

}  // namespace engine
