/*
 * Runs a state machine whose states play one clip or a weighted mix of clips. Evaluate first lets
 * a transition change the state, then takes one of two paths: a plain state samples its only clip
 * at stateTime_, while a state that blends, fades or changes speed goes through Advance and a
 * shared pose. Enter is the one place where the current state changes, and it resets the clocks
 * and flags the next evaluation reads. Changes that could alter what a waiting animator plays wake
 * it in the scene's AnimatorList.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorList.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
// CurrentState() returns a reference, so the empty name has to outlive the call.
const std::string kNoState;
// Shares of a cross-fade below this are dropped: nothing shows of them.
constexpr float kNegligible = 0.01f;
}  // namespace

void Animator::AddState(std::string name, AnimationClip clip) {
  // A plain state is a blend state with one motion and no parameter, so both kinds share storage
  // and replacement rules.
  AddBlendState(std::move(name), {}, {{0.0f, std::move(clip)}});
}

void Animator::AddBlendState(std::string name, std::string parameter, std::vector<Motion> motions) {
  std::stable_sort(motions.begin(), motions.end(), [](const Motion& a, const Motion& b) { return a.threshold < b.threshold; });
  if (waiting_) GetScene().Extension<AnimatorList>().Wake(*this);  // what it plays may change
  std::vector<StateMotion> shared;
  for (Motion& m : motions) shared.push_back({m.threshold, std::make_shared<const AnimationClip>(std::move(m.clip))});
  // With no motions given, an empty clip stands in, so code that reads motions.front() has one to
  // read.
  if (shared.empty()) shared.push_back({0.0f, std::make_shared<const AnimationClip>()});
  if (const int i = FindState(name); i >= 0) {
    // The state is replaced in place: its index stays the same, so transitions and current_ still
    // point to it, and its speed settings are kept. Fading playbacks of it are dropped because
    // their weights were sized for the old motions.
    states_[i].motions = std::move(shared);
    states_[i].blendSlot = FloatSlotOrNone(parameter);
    states_[i].blendParameter = std::move(parameter);
    // What plays of it goes on with the new motions.
    if (i == current_) TargetWeights(states_[i], now_.motionWeights);
    std::erase_if(fading_, [i](const Playback& f) { return f.state == i; });
    return;
  }
  const size_t blendSlot = FloatSlotOrNone(parameter);
  states_.push_back({std::move(name), std::move(shared), std::move(parameter), 1.0f, {}, blendSlot, kNoSlot});
  for (Transition& t : transitions_) ResolveStates(t);  // a rule may name the new state
  if (current_ < 0) Enter(0, true);
}

void Animator::SetStateSpeed(std::string_view state, float speed, std::string parameter) {
  const int i = FindState(state);
  if (i < 0) {
    LogWarning("the animator on '{}' has no state '{}' to set the speed of", GetGameObject().Name(), state);
    return;
  }
  states_[i].speed = speed;
  states_[i].speedSlot = FloatSlotOrNone(parameter);
  states_[i].speedParameter = std::move(parameter);
  if (waiting_) GetScene().Extension<AnimatorList>().Wake(*this);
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
  Enter(i, false);
}

const std::string& Animator::CurrentState() const { return current_ >= 0 ? states_[current_].name : kNoState; }

void Animator::AddTransition(std::string from, std::string parameter, int value, std::string to) {
  AddTransition(std::move(from), std::vector<Condition>{{std::move(parameter), value}}, std::move(to));
}

void Animator::AddTransition(std::string from, std::vector<Condition> conditions, std::string to) {
  Transition t{std::move(from), std::move(conditions), std::move(to), -1, -1, {}};
  // Looking up the slot also creates the parameter with value 0, so a condition on value 0 holds
  // even before anyone sets it.
  for (const Condition& c : t.conditions) t.conditionSlots.push_back(IntegerSlot(c.parameter));
  ResolveStates(t);
  transitions_.push_back(std::move(t));
  if (waiting_) GetScene().Extension<AnimatorList>().Wake(*this);  // it has conditions to check now
}

void Animator::ResolveStates(Transition& t) const {
  t.fromState = t.from == AnyState ? kAnyState : FindState(t.from);
  t.toState = FindState(t.to);
}

size_t Animator::IntegerSlot(const std::string& name) {
  // The size is read before the push, so it is the index the new value gets. Slots are not
  // removed, so an index kept in a state or transition stays valid as the values grow.
  const auto [it, added] = integerSlots_.try_emplace(name, integerValues_.size());
  if (added) integerValues_.push_back(0);
  return it->second;
}

size_t Animator::FloatSlot(const std::string& name) {
  const auto [it, added] = floatSlots_.try_emplace(name, floatValues_.size());
  if (added) floatValues_.push_back(0.0f);
  return it->second;
}

int Animator::GetInteger(const std::string& name) const {
  const auto it = integerSlots_.find(name);
  return it == integerSlots_.end() ? 0 : integerValues_[it->second];
}

float Animator::GetFloat(const std::string& name) const {
  const auto it = floatSlots_.find(name);
  return it == floatSlots_.end() ? 0.0f : floatValues_[it->second];
}

void Animator::Enter(int state, bool snap) {
  // With weight_ at 0.25 and one state fading out, that state's share becomes 0.75 and the state
  // being left takes 0.25. A state left before it gained any weight has share 0 and is dropped.
  // The remaining shares are divided by their sum so that they add up to 1 again.
  if (!snap && crossFade > 0.0f && current_ >= 0) {
    // What shows now becomes the group that fades out: the fading states keep their share of
    // what was shown, the state left takes the rest.
    for (Playback& f : fading_) f.weight *= 1.0f - weight_;
    now_.weight = weight_;
    fading_.push_back(std::move(now_));
    std::erase_if(fading_, [](const Playback& f) { return f.weight < kNegligible; });
    float sum = 0.0f;
    for (const Playback& f : fading_) sum += f.weight;
    for (Playback& f : fading_) f.weight /= sum;
    weight_ = fading_.empty() ? 1.0f : 0.0f;
  } else {
    fading_.clear();
    weight_ = 1.0f;
  }
  current_ = state;
  // now_ may have been moved into the fading group, so it is rebuilt from scratch. Its motion
  // weights start at their targets: blendFollow only smooths later parameter changes.
  now_ = Playback{};
  now_.state = state;
  TargetWeights(states_[state], now_.motionWeights);
  stateTime_ = 0.0;
  entered_ = true;
  endWritten_ = false;
  if (waiting_) GetScene().Extension<AnimatorList>().Wake(*this);
}

bool Animator::CanWaitOutOfSight() const {
  if (!onlyInSight || entered_ || current_ < 0 || !transitions_.empty() || !fading_.empty()) return false;
  const State& s = states_[current_];
  // A one-shot waits only once it has written its end: until then it plays out wherever it is.
  return !Blends(s) && (s.motions.front().clip->Loops() || endWritten_);
}

// At most one transition is taken per evaluation, so a chain of rules advances one state a frame.
// A rule with no conditions holds whenever its `from` matches, and one whose target state has not
// been added is passed over.
void Animator::ApplyTransitions() {
  for (const Transition& t : transitions_) {
    if (t.fromState != kAnyState && (current_ < 0 || t.fromState != current_)) continue;
    bool holds = true;
    for (size_t c = 0; holds && c < t.conditions.size(); ++c) holds = integerValues_[t.conditionSlots[c]] == t.conditions[c].value;
    if (!holds) continue;
    const int to = t.toState;
    if (to < 0 || to == current_) continue;
    Enter(to, false);
    return;
  }
}

// The plain path uses stateTime_ itself as the clip's clock, so a state with its own speed needs
// the blended path even with a single motion.
bool Animator::Blends(const State& state) const {
  return crossFade > 0.0f || state.motions.size() > 1 || state.speed != 1.0f || !state.speedParameter.empty();
}

void Animator::TargetWeights(const State& state, std::vector<float>& out) const {
  const size_t n = state.motions.size();
  out.assign(n, 0.0f);
  if (n == 0) return;
  const float p = state.blendSlot == kNoSlot ? 0.0f : floatValues_[state.blendSlot];
  if (n == 1 || p <= state.motions.front().threshold) {
    out.front() = 1.0f;
    return;
  }
  if (p >= state.motions.back().threshold) {
    out.back() = 1.0f;
    return;
  }
  // With thresholds 0, 2 and 6 and a parameter of 3, the second pair matches: u is (3 - 2) / (6 -
  // 2) = 0.25, giving weights 0, 0.75 and 0.25.
  for (size_t i = 0; i + 1 < n; ++i) {
    const float a = state.motions[i].threshold, b = state.motions[i + 1].threshold;
    if (p < a || p > b) continue;
    const float u = b > a ? (p - a) / (b - a) : 1.0f;
    out[i] = 1.0f - u;
    out[i + 1] = u;
    return;
  }
}

void Animator::Advance(Playback& playback, double delta) {
  const State& s = states_[playback.state];
  float speed = s.speed * (s.speedSlot == kNoSlot ? 1.0f : floatValues_[s.speedSlot]);
  speed = std::max(speed, 0.0f);
  const double step = delta * speed;
  playback.clock += step;
  // The loops of a blend turn together, at the pace of their weighted length.
  double length = 0.0, weights = 0.0;
  // Two loops of 1.0 s and 0.6 s at weight 0.5 each give a common length of 0.8 s, so a step of
  // 0.1 s moves the phase by 0.125. One-shots are left out, which is why the length is divided by
  // the loops' weights alone.
  for (size_t i = 0; i < s.motions.size(); ++i) {
    const AnimationClip& clip = *s.motions[i].clip;
    if (!clip.Loops() || clip.Duration() <= 0.0f) continue;
    length += playback.motionWeights[i] * clip.Duration();
    weights += playback.motionWeights[i];
  }
  if (length > 0.0) playback.phase = std::fmod(playback.phase + step / (length / weights), 1.0);

  TargetWeights(s, targets_);
  // The most a weight may move in this step: 0.05 s with a blendFollow of 0.2 allows 0.25. Going
  // from 1, 0, 0 towards 0, 0.5, 0.5 then gives 0.75, 0.25, 0.25, which adds up to 1.25;
  // AddPlayback divides by the sum for this reason.
  const float follow = blendFollow > 0.0f ? static_cast<float>(delta) / blendFollow : 1.0f;
  for (size_t i = 0; i < targets_.size(); ++i) {
    float& w = playback.motionWeights[i];
    w += std::clamp(targets_[i] - w, -follow, follow);
  }
}

// A lone motion or a one-shot reads the state's clock, wrapped or held by its clip. Loops in a
// blend read the shared phase: at 0.5, a 1.0 s loop is at 0.5 s and a 0.6 s loop at 0.3 s.
double Animator::MotionTime(const Playback& playback, size_t motion) const {
  const State& s = states_[playback.state];
  const AnimationClip& clip = *s.motions[motion].clip;
  if (s.motions.size() == 1 || !clip.Loops()) return clip.ClipTime(playback.clock);
  return playback.phase * clip.Duration();
}

void Animator::AddPlayback(const Playback& playback, float weight) {
  const State& s = states_[playback.state];
  float sum = 0.0f;
  for (float w : playback.motionWeights) sum += w;
  if (sum <= 0.0f) return;
  for (size_t i = 0; i < s.motions.size(); ++i) {
    const float w = weight * playback.motionWeights[i] / sum;
    if (w > 1e-4f) s.motions[i].clip->AddToPose(GetGameObject(), MotionTime(playback, i), w, pose_);
  }
}

void Animator::EvaluateBlended(double delta) {
  Advance(now_, delta);
  for (Playback& f : fading_) Advance(f, delta);
  if (!fading_.empty()) {
    weight_ = std::min(1.0f, weight_ + static_cast<float>(delta) / crossFade);
    if (weight_ >= 1.0f) fading_.clear();
  }
  const State& s = states_[current_];
  // On a tie the motion with the lower threshold wins, as only a greater weight replaces it.
  size_t heaviest = 0;
  for (size_t i = 1; i < now_.motionWeights.size(); ++i)
    if (now_.motionWeights[i] > now_.motionWeights[heaviest]) heaviest = i;
  const std::shared_ptr<const AnimationClip> main = s.motions[heaviest].clip;
  if (fading_.empty() && now_.motionWeights[heaviest] >= 0.9999f) {
    // One clip alone, the common case: written straight, as an unblended animator does.
    main->Apply(GetGameObject(), MotionTime(now_, heaviest));
    return;
  }
  pose_.Clear();
  // The current state gets weight_ and the fading group shares what is left, so the whole pose
  // adds up to 1, apart from shares too small to add.
  AddPlayback(now_, weight_);
  for (const Playback& f : fading_) AddPlayback(f, (1.0f - weight_) * f.weight);
  pose_.Apply();
  pose_.Clear();
  // Setters come last, after the pose is written: one may replace this state's motions, and only
  // the held clip is used from here on.
  main->ApplyFloats(MotionTime(now_, heaviest));
}

void Animator::Evaluate(double delta) {
  if (!transitions_.empty()) ApplyTransitions();
  if (current_ < 0) return;
  const bool first = entered_;
  entered_ = false;
  // The first evaluation after entering drops the frame's delta, so the state starts exactly at 0.
  // With a cross-fade the new state then has weight 0, and the old pose still shows for that
  // frame.
  if (!first) stateTime_ += delta;
  if (Blends(states_[current_])) {
    // Play() and transitions may replace clips mid-call: hold them by shared pointer there.
    EvaluateBlended(first ? 0.0 : delta);
    return;
  }
  // Keeps the playback's clock in step, so that if crossFade is set later, blending goes on from
  // the time now shown.
  now_.clock = stateTime_;
  if (endWritten_) return;
  const std::shared_ptr<const AnimationClip>& current = states_[current_].motions.front().clip;
  // Only a float track's setter runs code that could replace this clip (through AddState); a
  // clip of transform tracks alone is read where it stands, without taking a share of it.
  const std::shared_ptr<const AnimationClip> held = current->FloatTracks().empty() ? nullptr : current;
  const AnimationClip& clip = *current;
  const bool over = clip.IsOver(stateTime_);
  clip.Apply(GetGameObject(), clip.ClipTime(stateTime_));
  endWritten_ = over;
}

void Animator::Created() {
  // Evaluation is a frame-loop service; making sure it runs is the first animator's job.
  GetScene().GetEngine().Service<AnimationSystem>();
  GetScene().Extension<AnimatorList>().Add(this);
}

void Animator::Enabled() {
  // Snaps rather than fades, so the pose from before it was disabled is not blended in.
  if (!states_.empty()) Enter(0, true);
}

void Animator::Destroyed() { GetScene().Extension<AnimatorList>().Remove(this); }

}  // namespace engine
