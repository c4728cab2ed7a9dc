#include "game/feedback/SlowmoToggler.h"

#include "game/screens/PausePanel.h"
#include "platform/core/Engine.h"

namespace game {

void SlowmoToggler::Slowmo(bool slowmo) {
  const float scale = slowmo ? kSlowScale : 1.0f;
  // A paused race keeps its clock stopped: the request waits for the resume.
  if (PausePanel::KeepTimeScaleWhilePaused(scale)) return;
  engine::Engine::Get().GetTime().SetTimeScale(scale);
}

}  // namespace game
