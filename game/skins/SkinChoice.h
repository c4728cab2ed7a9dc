#pragma once
#include <vector>

#include "game/progress/StoreKeys.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

// The player's pick of a skin. Every SkinManager start selects skin 0, so the pick is kept under
// a key of its own, "SkinChoice", and applied over that start through ChangeSkin on the first
// frame after each load: it lasts through levels and restarts. On a chooser it also marks the
// selected skin's chip.
class SkinChoice : public engine::Component {
 public:
  static constexpr const char* kStoreKey = kSkinChoiceKey;

  // Per skin, in the manager's order: the ring around its chip, bright and wide on the skin
  // selected, a thin light rim on the others (so no chip melts into what is behind it).
  std::vector<engine::Ref<engine::Image>> rings;
  engine::Vec2 chipSize{200.0f, 80.0f};

  // The stored pick: 0 when none is stored.
  static int Stored();
  // A chip's tap: keeps the pick and selects the skin. An index naming no skin changes nothing.
  static void Pick(int index);

  void Created() override;
  void Enabled() override;
  void FirstFrame() override;
  void Destroyed() override;

  // Marks the selected skin's chip.
  void Highlight();

 private:
  engine::Notification<>::Key handler_ = 0;
};

}  // namespace game
