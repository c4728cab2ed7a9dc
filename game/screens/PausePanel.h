#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The race's pause, on the HUD: the HUD's pause button, Escape, or the window losing the focus
// stops the game's clock and shows the pause screen over the HUD; the resume button or Escape
// again goes on. Pausing leaves the game state alone: the clock stands still because the time
// scale is 0, and the scale it had is remembered and restored on resume.
//
// While paused only the pause screen and the screens it opens (skins, settings) take taps, and
// the game's components read no pointer and no steering key, so a drag made during the pause
// never arrives as a swerve. Whoever sets the time scale while paused (the slow-motion switch)
// only changes the scale the game resumes with. The HUD going away (a scene load) resumes.
class PausePanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pauseScreen;
  // The pause screen's card: hidden while one of the overlays is open, so one card shows.
  engine::Ref<engine::GameObject> pauseCard;
  // The screens the pause screen opens; hidden again on resume.
  std::vector<engine::Ref<engine::GameObject>> overlays;

  void Pause();
  void Resume();
  bool IsPaused() const { return paused_; }
  // The time scale the game resumes with.
  float ResumeTimeScale() const { return resumeScale_; }
  // For whoever changes the time scale (slow motion): while the active scene's race is paused,
  // the scale is kept for the resume and true is returned; otherwise false, and the caller sets
  // the scale itself.
  static bool KeepTimeScaleWhilePaused(float scale);

  void EachFrame() override;
  // After everything else of the frame: a scale set directly during the pause becomes the
  // resume scale, and the clock is stopped again before the next frame can run a step.
  void AfterFrame() override;
  void Disabled() override;

 private:
  bool paused_ = false;
  bool pausedThisFrame_ = false;
  float resumeScale_ = 1.0f;
};

}  // namespace game
