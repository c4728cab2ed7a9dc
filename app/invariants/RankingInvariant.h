#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the ranking shows against what it ranked. On each frame in which a ranking ran, the
// placement the HUD shows lies between 1 + the runners strictly ahead of the player and the
// runners at or ahead of the player (the player included), by the distances that ranking used;
// ties may fall either way. And once the race has been ranked, exactly one leader marker shows
// while the race is on.
class RankingInvariant {
 public:
  // One frame's look.
  struct Look {
    uint64_t rankings = 0;         // rankings done in this scene so far
    std::vector<float> distances;  // the last ranking's distances, in its order
    int playerIndex = -1;          // the player's in `distances`; -1: none was the player's
    int shownPlacement = 0;        // what the HUD shows (the number of "3rd"); -1: nothing
    bool playing = false;          // the state is Play
    int markersShown = 0;          // leader markers shown
  };

  void NewScene() { seen_ = 0; }
  // Returns what is broken, or nothing.
  std::optional<std::string> Check(const Look& look);

 private:
  uint64_t seen_ = 0;  // rankings already checked
};

}  // namespace app
