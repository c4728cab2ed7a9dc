/*
 * Checks what the race shows against the runners' distances. Each new ranking is tested once, by
 * counting the runners ahead of the player and those level or ahead, which bound the placement
 * that may be shown. The leader marker is tested on every look in Play once a ranking exists,
 * unless the placement check has already failed.
 */
#include "app/invariants/RankingInvariant.h"

#include <cmath>
#include <spdlog/fmt/fmt.h>

namespace app {
namespace {

// The ranking's order: not-a-number below every number.
bool Farther(float a, float b) {
  // Two not-a-number distances are a tie: neither is farther.
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a > b;
}

std::string Distances(const std::vector<float>& distances) {
  std::string out;
  for (size_t i = 0; i < distances.size(); ++i) out += fmt::format("{}{:.3f}", i ? " " : "", distances[i]);
  return out;
}

}  // namespace

std::optional<std::string> RankingInvariant::Check(const Look& look) {
  if (look.rankings != seen_) {
    seen_ = look.rankings;
    if (look.playerIndex < 0 || look.playerIndex >= static_cast<int>(look.distances.size()))
      return fmt::format("a ranking ranks the player: ranking {} of {} runners has none ({})", look.rankings,
                         look.distances.size(), Distances(look.distances));
    const float player = look.distances[static_cast<size_t>(look.playerIndex)];
    int ahead = 0, atOrAhead = 0;
    for (const float d : look.distances) {
      if (Farther(d, player)) ++ahead;
      // This counts the player too, so the upper bound is at least 1.
      if (!Farther(player, d)) ++atOrAhead;
    }
    // For distances 30, 20, 20, 10 and a player at 20, one is ahead and three are at or ahead, so
    // a placement of 2 or 3 passes.
    if (look.shownPlacement < 1 + ahead || look.shownPlacement > atOrAhead)
      return fmt::format(
          "the placement shown lies between 1 + the runners ahead and the runners at or ahead: ranking {} shows {} "
          "with {} ahead and {} at or ahead (player {:.3f}; ranked {})",
          look.rankings, look.shownPlacement, ahead, atOrAhead, player, Distances(look.distances));
  }
  if (look.playing && look.rankings > 0 && look.markersShown != 1)
    return fmt::format("exactly one leader marker shows in Play after the first ranking: {} show after ranking {}",
                       look.markersShown, look.rankings);
  return std::nullopt;
}

}  // namespace app
