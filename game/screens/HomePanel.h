#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The home screen: the title after 0.4 s, the play button after 0.8 s; play fades it out and
// brings the HUD a second later.
class HomePanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> title;
  engine::Ref<engine::GameObject> button;

  void Enabled() override;
  // The play button's action.
  void Play();
};

}  // namespace game
