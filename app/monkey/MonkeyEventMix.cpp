/*
 * Turns one integer draw into an event by walking the shares as ranges laid end to end.
 */
#include "app/monkey/MonkeyEventMix.h"

#include <numeric>

#include "platform/math/Random.h"

namespace app {

static_assert(std::accumulate(MonkeyEventMix::kShares.begin(), MonkeyEventMix::kShares.end(), 0) == 100,
              "the shares of the events make up the whole");
static_assert(MonkeyEventMix::kEventDraws % 100 == 0, "each per cent of the events is a whole number of draws");

// Each share is worth 5 draws, so 0 to 129 is ButtonTap; 150 drops to 20, then to -40, and is a
// Tap.
std::optional<MonkeyEvent> MonkeyEventMix::Draw(engine::Random& random) {
  int draw = random.Range(0, kDraws);
  if (draw >= kEventDraws) return std::nullopt;
  constexpr int kPerShare = kEventDraws / 100;
  for (size_t kind = 0; kind < kShares.size(); ++kind) {
    draw -= kShares[kind] * kPerShare;
    if (draw < 0) return static_cast<MonkeyEvent>(kind);
  }
  return std::nullopt;  // not reached: the shares make up the whole
}

}  // namespace app
