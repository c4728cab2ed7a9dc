#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

// The loading screen: loads the next scene of the build in the background, fills the bar, and
// lets the new scene replace the loading screen once it is ready.
class SceneLoader : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> loadingSlider;

  void FirstFrame() override;
  engine::Sequence StartLoad();
};

}  // namespace game
