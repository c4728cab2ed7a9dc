#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The game keeps going. In game time: every race ends within 300 s of its start, and every end
// screen leads to a reload within 120 s of showing, or of the player's last step on it (the chest
// room waits for its chests to be chosen, and a slow player may take long). Two more guard the rest of a run: every
// scene starts its race or loads the next within 300 s (the home screen or a loading screen
// never holds the game), and game time never stands still for 300 s of frame time (a pause that
// nothing can leave).
//
// A scene that has held the game for 300 s, or time that has stood still as long (a pause), is
// given one push, as a player would give it: the screen's main button is pressed
// (PressMainButton says when), and the scene must then start its race or load the next, or time
// move again, within 120 s. Random play that simply missed the button is no fault of the game; a
// screen without a main button to press, or one that its press does not move on, is.
class LivenessInvariant {
 public:
  static constexpr double kRaceLimit = 300.0;
  static constexpr double kEndScreenLimit = 120.0;
  static constexpr double kSceneLimit = 300.0;
  static constexpr double kStandStillLimit = 300.0;
  static constexpr double kAfterPressLimit = 120.0;

  // One frame's look.
  struct Look {
    double gameTime = 0.0;   // scaled game time
    double frameTime = 0.0;  // frames so far x 1/60 s, whatever the time scale
    uint64_t loads = 0;      // scene loads so far
    bool playing = false;    // the state is Play
    bool endScreen = false;  // the level-complete, chest or game-over screen shows
    bool mainButton = false;  // a main button is shown and takes taps
    // Changes whenever the player takes a step on the end screen: a chest opened, keys bought.
    uint64_t endScreenStep = 0;
  };

  // Returns what is broken, or nothing.
  std::optional<std::string> Check(const Look& look);
  // After a Check: the scene has held the game too long and its main button is to be pressed
  // now (true for one look only).
  bool PressMainButton() const { return pressDue_; }

 private:
  bool started_ = false;
  uint64_t loads_ = 0;
  double sceneStart_ = 0.0;
  std::optional<double> raceStart_;
  std::optional<double> endShown_;
  std::optional<double> endStepped_;  // game time of the player's last step on the end screen
  uint64_t endStep_ = 0;
  std::optional<double> pressedAt_;  // game time when the scene's main button was pressed
  bool pressDue_ = false;
  double lastGameTime_ = 0.0;
  double stillSince_ = 0.0;  // frame time when game time last moved
  std::optional<double> pressedStillAt_;  // frame time when the main button was pressed for it
};

}  // namespace app
