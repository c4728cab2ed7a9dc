/*
 * Watches for a game that stops making progress, one look per frame. Each look first updates the
 * recorded start times, clearing them on a new scene load or when game time moves, and then
 * measures the limits against them. The race, end screen and scene limits run on game time, the
 * standstill limit on frame time, since a stopped game clock could never reach a limit of its own.
 * The first broken limit is returned, and the later ones are not examined in that look.
 */
#include "app/invariants/LivenessInvariant.h"

#include <spdlog/fmt/fmt.h>

namespace app {

std::optional<std::string> LivenessInvariant::Check(const Look& look) {
  // Cleared on every look, so a request to press lasts for one look.
  pressDue_ = false;
  if (!started_ || look.gameTime != lastGameTime_) {
    lastGameTime_ = look.gameTime;
    stillSince_ = look.frameTime;
    pressedStillAt_.reset();
  }
  // The first look counts as a load, so a scene already running is timed from there.
  if (!started_ || look.loads != loads_) {
    started_ = true;
    loads_ = look.loads;
    sceneStart_ = look.gameTime;
    raceStart_.reset();
    endShown_.reset();
    endStepped_.reset();
    pressedAt_.reset();
  }
  // Set before the race limit is tested, which is what makes dereferencing raceStart_ there valid.
  if (look.playing && !raceStart_) raceStart_ = look.gameTime;
  // The look that first shows the end screen only records its step; later changes count as the
  // player's.
  if (look.endScreen && !endShown_) endShown_ = look.gameTime;
  else if (endShown_ && look.endScreenStep != endStep_) endStepped_ = look.gameTime;
  endStep_ = look.endScreenStep;

  const double now = look.gameTime;
  if (look.playing && now - *raceStart_ > kRaceLimit)
    return fmt::format("every race ends within {:.0f} s of game time: the race that started at {:.2f} s is on at {:.2f} s",
                       kRaceLimit, *raceStart_, now);
  // Shown at 100 s and last stepped on at 190 s, the screen has until 310 s rather than 220 s.
  if (endShown_ && now - endStepped_.value_or(*endShown_) > kEndScreenLimit) {
    if (endStepped_)
      return fmt::format(
          "every end screen leads to a reload within {:.0f} s of game time from the player's last step on it: the one "
          "shown at {:.2f} s, last stepped on at {:.2f} s, has not at {:.2f} s",
          kEndScreenLimit, *endShown_, *endStepped_, now);
    return fmt::format(
        "every end screen leads to a reload within {:.0f} s of game time: the one shown at {:.2f} s has not at {:.2f} s",
        kEndScreenLimit, *endShown_, now);
  }
  // A scene loaded at 0 s asks for its press just after 300 s and, if pressed for at 301 s, fails
  // only after 421 s.
  if (!raceStart_ && now - sceneStart_ > kSceneLimit) {
    if (!pressedAt_ && !look.mainButton)
      return fmt::format(
          "every scene starts its race or loads the next within {:.0f} s of game time: the one loaded at {:.2f} s has "
          "not at {:.2f} s, and shows no main button to press",
          kSceneLimit, sceneStart_, now);
    if (!pressedAt_) {
      pressedAt_ = now;
      pressDue_ = true;
    } else if (now - *pressedAt_ > kAfterPressLimit) {
      return fmt::format(
          "every scene starts its race or loads the next within {:.0f} s of game time once its main button is "
          "pressed: the one loaded at {:.2f} s, pressed at {:.2f} s, has not at {:.2f} s",
          kAfterPressLimit, sceneStart_, *pressedAt_, now);
    }
  }
  if (look.frameTime - stillSince_ > kStandStillLimit) {
    if (!pressedStillAt_ && !look.mainButton)
      return fmt::format("game time never stands still for {:.0f} s of frame time: it has stood at {:.2f} s since {:.2f} s "
                         "of frame time, with no main button to press",
                         kStandStillLimit, now, stillSince_);
    if (!pressedStillAt_) {
      pressedStillAt_ = look.frameTime;
      pressDue_ = true;
    } else if (look.frameTime - *pressedStillAt_ > kAfterPressLimit) {
      return fmt::format("game time moves again within {:.0f} s of frame time once the main button is pressed: it has "
                         "stood at {:.2f} s since {:.2f} s of frame time, pressed at {:.2f} s",
                         kAfterPressLimit, now, stillSince_, *pressedStillAt_);
    }
  }
  return std::nullopt;
}

}  // namespace app
