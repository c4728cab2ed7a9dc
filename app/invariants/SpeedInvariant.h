#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/flow/GameState.h"

namespace app {

// Each runner's forward input against its body. While it races (the state is Play and it has
// not stopped at the finish) its speed is 5 - 0.2 x the parts it has lost. When its race ends it
// stops: a rival at once when it runs into the finish, every runner on the first physics step
// after the state leaves Play (the player whose last part was lost excepted: its speed stays as
// losing the part left it). From then on the speed changes only by -0.2 per part lost and +0.2
// per part restored, or is set to 0 again by a later stop: a rival at the finish when the race
// ends, a rival that slides into the finish after the end, the player's runner when it meets
// the ground or the finish after its end.
//
// Looks come after every physics step and after every frame (parts also come and go in timed
// sequences). Several things can happen between two looks (a stop, then a part lost in the same
// step), so a stop is recognised by what it leaves: speed + 0.2 x parts lost is 0.2 x the number
// of parts lost at the moment of the stop, some number that the looks since it saw.
class SpeedInvariant {
 public:
  static constexpr float kFullSpeed = 5.0f;
  static constexpr float kPerPart = 0.2f;
  static constexpr float kTolerance = 1e-4f;

  struct Runner {
    std::string name;
    bool isPlayer = false;
    float speed = 0.0f;
    int removed = 0;           // parts lost and not restored
    bool atFinish = false;     // a rival that has run into the finish
    bool bodyEmptied = false;  // the player's runner has lost its last part
  };

  // A new scene: its runners are looked at afresh, in the order given from now on.
  void NewScene();
  // Return what is broken, or nothing.
  std::optional<std::string> AfterStep(game::GameState state, const std::vector<Runner>& runners);
  std::optional<std::string> AfterFrame(game::GameState state, const std::vector<Runner>& runners);

 private:
  enum class Phase { Waiting, Racing, Ending, Ended };
  struct Track {
    Phase phase = Phase::Waiting;
    bool stoppedAtEnd = false;  // the end of the race has stopped it
    bool sawFinish = false;     // it was seen at the finish
    float anchor = 0.0f;        // speed + 0.2 x parts lost, since its race ended
    int lastRemoved = 0;        // at the previous look
    int lowSincePlay = 0;       // parts lost, fewest and most, since the last look in Play
    int highSincePlay = 0;
  };

  std::optional<std::string> Look(bool afterStep, game::GameState state, const std::vector<Runner>& runners);
  std::optional<std::string> LookAt(Track& track, const Runner& runner, bool stepAfterEnd, game::GameState state);

  std::vector<Track> tracks_;
  game::GameState lastState_ = game::GameState::Start;
};

}  // namespace app
