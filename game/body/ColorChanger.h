#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// Picks a runner's colour once, paints the runner's meshes with it and hands it to whoever
// tints that runner's effects. The player wears the first colour; a rival draws any other.
class ColorChanger : public engine::Component {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
  std::vector<engine::Vec4> colors;
  bool isPlayer = false;

  // colors[randomIndex]; white for an empty palette, which the content check reports.
  engine::Vec4 GetColor() const;
  int RandomIndex() const { return randomIndex_; }

  void FirstFrame() override;

 private:
  int randomIndex_ = 0;
};

}  // namespace game
