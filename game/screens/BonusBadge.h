#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The HUD's "BONUS" badge: shown while the level being played is a bonus level.
class BonusBadge : public engine::Component {
 public:
  engine::Ref<engine::GameObject> badge;

  void Enabled() override;
  // The level manager decides on its first frame, which may come after the HUD is shown.
  void EachFrame() override;

 private:
  void Refresh();
};

}  // namespace game
