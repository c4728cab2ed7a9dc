/*
 * Guards the pause with one flag, so repeated Pause or Resume calls do nothing, and holds the
 * clock's scale in resumeScale_ meanwhile. EachFrame turns focus loss and Escape into those calls
 * and hides the card behind overlays, while AfterFrame takes back a scale set during the pause.
 */
#include "game/screens/PausePanel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

namespace game {

void PausePanel::Pause() {
  // A second pass would save the stopped clock's 0 as the resume scale.
  if (paused_) return;
  paused_ = true;
  // Makes the next EachFrame ignore Escape, so a press cannot undo this pause at once.
  pausedThisFrame_ = true;
  engine::Time& time = engine::Engine::Get().GetTime();
  resumeScale_ = time.TimeScale();
  time.SetTimeScale(0.0f);
  std::vector<engine::Ref<engine::GameObject>> open{pauseScreen};
  open.insert(open.end(), overlays.begin(), overlays.end());
  engine::Ui::Get().BlockInputExcept(std::move(open));
  if (engine::GameObject* screen = pauseScreen.Get()) screen->SetActive(true);
}

void PausePanel::Resume() {
  if (!paused_) return;
  paused_ = false;
  for (engine::Ref<engine::GameObject>& overlay : overlays)
    if (engine::GameObject* o = overlay.Get()) o->SetActive(false);
  if (engine::GameObject* screen = pauseScreen.Get()) screen->SetActive(false);
  engine::Ui::Get().UnblockInput();
  engine::Engine::Get().GetTime().SetTimeScale(resumeScale_);
}

bool PausePanel::KeepTimeScaleWhilePaused(float scale) {
  engine::Scene* scene = engine::Engine::Get().ActiveScene();
  if (!scene) return false;
  for (PausePanel* pause : scene->FindObjectsOfType<PausePanel>())
    if (pause->paused_) {
      // A negative scale is kept as 0.
      pause->resumeScale_ = scale < 0.0f ? 0.0f : scale;
      return true;
    }
  return false;
}

void PausePanel::EachFrame() {
  const engine::Input& input = engine::Input::Get();
  // Losing focus can only pause; regaining it does not resume.
  if (input.FocusLost()) {
    Pause();
  } else if (input.KeyPressed(engine::Key::Escape) && !pausedThisFrame_) {
    if (paused_) Resume();
    else Pause();
  }
  pausedThisFrame_ = false;
  if (engine::GameObject* card = pauseCard.Get()) {
    bool overlayOpen = false;
    for (const engine::Ref<engine::GameObject>& overlay : overlays) overlayOpen |= overlay && overlay->ActiveSelf();
    // Equal flags mean the card is wrong: shown under an open overlay, or hidden with none open.
    if (card->ActiveSelf() == overlayOpen) card->SetActive(!overlayOpen);
  }
}

void PausePanel::AfterFrame() {
  if (!paused_) return;
  engine::Time& time = engine::Engine::Get().GetTime();
  if (time.TimeScale() == 0.0f) return;
  resumeScale_ = time.TimeScale();
  time.SetTimeScale(0.0f);
}

void PausePanel::Disabled() { Resume(); }

}  // namespace game
