/*
 * Requests the scene one build index after its own with activation held back, checks it once a
 * frame to fill the bar, and allows activation once progress reaches 0.9.
 */
#include "game/flow/SceneLoader.h"

#include <algorithm>

#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"

namespace game {

void SceneLoader::FirstFrame() { StartSequence(StartLoad()); }

engine::Sequence SceneLoader::StartLoad() {
  std::shared_ptr<engine::AsyncLoad> load =
      engine::SceneManager::Get().LoadSceneAsync(GetScene().BuildIndex() + 1);
  load->SetAllowSceneActivation(false);
  for (;;) {
    if (load->IsDone()) co_return;
    // Progress of 0.9 counts as a full bar: 0.45 fills half.
    if (engine::Image* bar = loadingSlider.Get()) bar->fillAmount = std::min(1.0f, load->Progress() / 0.9f);
    if (load->Progress() >= 0.9f) {
      if (engine::Image* bar = loadingSlider.Get()) bar->fillAmount = 1.0f;
      load->SetAllowSceneActivation(true);
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
