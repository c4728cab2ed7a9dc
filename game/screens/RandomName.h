#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class WorldTextLabel;
}

namespace game {

// A simpler label: on its first frame it shows one of its own names, drawn at random. Two
// labels may show the same one.
class RandomName : public engine::Component {
 public:
  std::vector<std::string> names;
  engine::Ref<engine::WorldTextLabel> nameText;

  void FirstFrame() override;
};

}  // namespace game
