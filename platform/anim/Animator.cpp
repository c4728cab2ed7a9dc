/*
 * Runs a small state machine that plays one clip at a time. Created registers the animator with
 * its scene's list, through which the animation phase calls Evaluate; that first applies a
 * transition, then advances the clock, then writes the clip. Play, transitions, enabling and the
 * first added state all go through Enter, which resets the clock and its two flags together.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorList.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
const std::string kNoState;
}

void Animator::AddState(std::string name, AnimationClip clip) {
  auto shared = std::make_shared<const AnimationClip>(std::move(clip));
  if (const int i = FindState(name); i >= 0) {
    states_[i].clip = std::move(shared);
    return;
  }
  states_.push_back({std::move(name), std::move(shared)});
  // Only the first state added finds no current one, which makes it the default.
  if (current_ < 0) Enter(0);
}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(std::string_view state) {
  const int i = FindState(state);
  if (i < 0) {
    LogWarning("the animator on '{}' has no state '{}'", GetGameObject().Name(), state);
    return;
  }
  Enter(i);
}

const std::string& Animator::CurrentState() const { return current_ >= 0 ? states_[current_].name : kNoState; }

void Animator::AddTransition(std::string from, std::string parameter, int value, std::string to) {
  transitions_.push_back({std::move(from), std::move(parameter), value, std::move(to)});
}

int Animator::GetInteger(const std::string& name) const {
  const auto it = integers_.find(name);
  return it == integers_.end() ? 0 : it->second;
}

float Animator::GetFloat(const std::string& name) const {
  const auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Enter(int state) {
  current_ = state;
  stateTime_ = 0.0;
  entered_ = true;
  endWritten_ = false;
}

// Takes at most one transition per evaluation: with rules A to B and B to C on the same value, A
// reaches C on the second evaluation.
void Animator::ApplyTransitions() {
  for (const Transition& t : transitions_) {
    if (t.from != AnyState && (current_ < 0 || t.from != states_[current_].name)) continue;
    if (GetInteger(t.parameter) != t.value) continue;
    const int to = FindState(t.to);
    // A rule leading to an unknown or the current state is passed over, so later rules still get
    // their chance. Without the second test, a parameter left at its value would restart the state
    // every frame.
    if (to < 0 || to == current_) continue;
    Enter(to);
    return;
  }
}

void Animator::Evaluate(double delta) {
  ApplyTransitions();
  if (current_ < 0) return;
  // The first evaluation after entry discards its delta: with steps of 0.02 s the clip is sampled
  // at 0, then 0.02.
  if (entered_)
    entered_ = false;
  else
    stateTime_ += delta;
  // A copy, because a setter run by Apply may add states, which can move the vector or replace
  // this clip.
  const std::shared_ptr<const AnimationClip> clip = states_[current_].clip;
  // Tested after the clock has advanced, so StateTime keeps growing when a one-shot clip has
  // ended.
  if (endWritten_) return;
  const bool over = clip->IsOver(stateTime_);
  clip->Apply(GetGameObject(), clip->ClipTime(stateTime_));
  endWritten_ = over;
}

void Animator::Created() {
  // Evaluation is a frame-loop service; making sure it runs is the first animator's job.
  GetScene().GetEngine().Service<AnimationSystem>();
  GetScene().Extension<AnimatorList>().Add(this);
}

void Animator::Enabled() {
  if (!states_.empty()) Enter(0);
}

void Animator::Destroyed() { GetScene().Extension<AnimatorList>().Remove(this); }

}  // namespace engine
