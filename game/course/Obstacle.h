#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// An obstacle that shows one of its variants, chosen at random on its first frame.
class Obstacle : public engine::Component {
 public:
  // All inactive in the template.
  std::vector<engine::Ref<engine::GameObject>> obstacles;

  void FirstFrame() override;
};

}  // namespace game
