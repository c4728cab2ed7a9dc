#include "app/invariants/SpeedInvariant.h"

#include <algorithm>
#include <cmath>
#include <spdlog/fmt/fmt.h>

namespace app {
namespace {

bool Near(float a, float b) { return std::fabs(a - b) <= SpeedInvariant::kTolerance; }

float SumOf(const SpeedInvariant::Runner& r) {
  return r.speed + SpeedInvariant::kPerPart * static_cast<float>(r.removed);
}

// What a stop leaves: speed 0 with some number of parts lost in [low, high] at that moment, and
// only ±0.2 per part since.
bool LooksStopped(float sum, int low, int high) {
  for (int parts = low; parts <= high; ++parts)
    if (Near(sum, SpeedInvariant::kPerPart * static_cast<float>(parts))) return true;
  return false;
}

std::string Describe(const SpeedInvariant::Runner& r) {
  return fmt::format("{} speed {:.4f}, {} part(s) lost", r.name, r.speed, r.removed);
}

}  // namespace

void SpeedInvariant::NewScene() {
  tracks_.clear();
  lastState_ = game::GameState::Start;
}

std::optional<std::string> SpeedInvariant::AfterStep(game::GameState state, const std::vector<Runner>& runners) {
  return Look(true, state, runners);
}

std::optional<std::string> SpeedInvariant::AfterFrame(game::GameState state, const std::vector<Runner>& runners) {
  return Look(false, state, runners);
}

std::optional<std::string> SpeedInvariant::Look(bool afterStep, game::GameState state,
                                                const std::vector<Runner>& runners) {
  while (tracks_.size() < runners.size()) {
    Track t;
    t.lastRemoved = t.lowSincePlay = t.highSincePlay = runners[tracks_.size()].removed;
    tracks_.push_back(t);
  }
  // A step that began after the state left Play: the first one is where the end stops everyone.
  const bool stepAfterEnd = afterStep && lastState_ != game::GameState::Play;
  std::optional<std::string> broken;
  for (size_t i = 0; i < runners.size(); ++i) {
    Track& t = tracks_[i];
    const Runner& r = runners[i];
    t.lowSincePlay = std::min(t.lowSincePlay, r.removed);
    t.highSincePlay = std::max(t.highSincePlay, r.removed);
    if (!broken) broken = LookAt(t, r, stepAfterEnd, state);
    if (state == game::GameState::Play) t.lowSincePlay = t.highSincePlay = r.removed;
    t.lastRemoved = r.removed;
  }
  lastState_ = state;
  return broken;
}

std::optional<std::string> SpeedInvariant::LookAt(Track& t, const Runner& r, bool stepAfterEnd, game::GameState state) {
  if (t.phase == Phase::Waiting) {  // nothing is asked before the race
    if (state != game::GameState::Play) return std::nullopt;
    t.phase = Phase::Racing;
  }
  const float sum = SumOf(r);
  const int lowSinceLook = std::min(t.lastRemoved, r.removed);
  const int highSinceLook = std::max(t.lastRemoved, r.removed);
  // A rival that ran into the finish since the last look stopped there.
  const bool newlyAtFinish = !r.isPlayer && r.atFinish && !t.sawFinish;
  if (r.atFinish) t.sawFinish = true;
  auto stoppedSinceLook = [&] { return LooksStopped(sum, lowSinceLook, highSinceLook); };
  auto stoppedSincePlay = [&] { return LooksStopped(sum, t.lowSincePlay, t.highSincePlay); };
  switch (t.phase) {
    case Phase::Waiting:
      return std::nullopt;  // not reached: handled above
    case Phase::Racing:
      if (newlyAtFinish) {
        if (!stoppedSinceLook()) return "a rival that runs into the finish stops there: " + Describe(r);
        t.phase = Phase::Ended;
        t.anchor = sum;
        return std::nullopt;
      }
      if (state == game::GameState::Play) {
        if (!Near(sum, kFullSpeed)) return "a racing runner's speed is 5 - 0.2 x parts lost: " + Describe(r);
        return std::nullopt;
      }
      t.phase = Phase::Ending;  // its next step stops it
      return std::nullopt;
    case Phase::Ending:
      if (!stepAfterEnd) {
        if (newlyAtFinish && !stoppedSinceLook()) return "a rival that runs into the finish stops there: " + Describe(r);
        return std::nullopt;
      }
      // The player whose last part went keeps the speed that left it, unless something stopped
      // it since (the ground).
      if (!(r.isPlayer && r.bodyEmptied && Near(sum, kFullSpeed)) && !stoppedSincePlay())
        return "a runner's speed is 0 on the first physics step after its race ends: " + Describe(r);
      t.phase = Phase::Ended;
      t.stoppedAtEnd = true;
      t.anchor = sum;
      return std::nullopt;
    case Phase::Ended:
      if (stepAfterEnd && !t.stoppedAtEnd) {  // a rival at the finish, stopped again by the end
        t.stoppedAtEnd = true;
        if (!stoppedSincePlay()) return "a runner's speed is 0 on the first physics step after its race ends: " + Describe(r);
        t.anchor = sum;
        return std::nullopt;
      }
      if (newlyAtFinish) {  // slid into the finish after its end
        if (!stoppedSinceLook()) return "a rival that runs into the finish stops there: " + Describe(r);
        t.anchor = sum;
        return std::nullopt;
      }
      if (Near(sum, t.anchor)) return std::nullopt;
      if (r.isPlayer && stoppedSinceLook()) {  // stopped again: the ground, or the finish's win
        t.anchor = sum;
        return std::nullopt;
      }
      return fmt::format(
          "after its race a runner's speed changes only by -0.2 per part lost and +0.2 per part restored: {} "
          "(speed + 0.2 x parts lost was {:.4f})",
          Describe(r), t.anchor);
  }
  return std::nullopt;
}

}  // namespace app
