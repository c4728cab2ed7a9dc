#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class MeshRenderer;
class ParticleAttachment;
class Rope;
class RopeCursor;
}  // namespace engine

namespace game {

// The root of a rope template: every new rope grows by 10 units a second for its first half
// second. Whoever spawns it binds its attachment to a target and tints its renderer.
// Formerly RopeDed.
class RopeRelease : public engine::Component {
 public:
  engine::Ref<engine::ParticleAttachment> particleAttachment;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  // Another half second of growth; nothing in the game asks for it.
  void RopeGo();
  engine::Sequence RopeGoSequence();
  bool IsGrowing() const { return go_; }

  void FirstFrame() override;
  void EachFrame() override;

 private:
  engine::Ref<engine::RopeCursor> cursor_;
  engine::Ref<engine::Rope> rope_;
  bool go_ = false;
};

}  // namespace game
