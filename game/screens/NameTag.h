#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class Mesh;
class MeshRenderer;
class WorldTextLabel;
}  // namespace engine

namespace game {

// A runner's floating label: a flag and a nickname. On its first frame it shows a flag drawn
// from `flag` and a nickname from the game manager's pool, so no two runners of a race share
// one; after every frame it turns to face the camera, so it reads right from anywhere on the
// road. It sits under its runner and goes when the runner goes.
//
// A flag is a small picture in the world: a plate mesh with its colours, drawn by flagImg.
class NameTag : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> flagImg;
  std::vector<std::shared_ptr<const engine::Mesh>> flag;
  engine::Ref<engine::WorldTextLabel> nameTxt;
  engine::Quat startRot{1.0f, 0.0f, 0.0f, 0.0f};  // the label's world rotation on its first frame

  void FirstFrame() override;
  void AfterFrame() override;
};

}  // namespace game
