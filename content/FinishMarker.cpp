#include "content/FinishMarker.h"

#include "game/course/LevelSlider.h"
#include "platform/core/Scene.h"

namespace content {

void FinishMarker::Created() {
  // The bar's own first frame measures the whole way; the HUD is shown after the road is built.
  for (game::LevelSlider* slider : GetScene().FindObjectsOfType<game::LevelSlider>(true)) slider->target = &GetGameObject();
}

}  // namespace content
