#pragma once
#include "platform/rope/Rope.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {

class Rope;

// Binds one particle of a rope to a scene object: while this component is enabled and its
// target exists, the particle follows the target's world position; disabled, or with no
// target (or one that was destroyed), the particle hangs free and keeps the speed it had.
// It sits on the rope's object or below it and serves the nearest rope up the tree.
//
// Between frames the particle travels to the target's new position over the frame's steps,
// so a dragged rope moves smoothly and a released end flies on with the target's speed.
class ParticleAttachment : public Component {
 public:
  ParticleAttachment() = default;
  ParticleAttachment(GameObject* target, int particle) : target(target), particle(particle) {}

  Ref<GameObject> target;
  // Which particle: 0 the first, negative counts from the end (-1 the last).
  int particle = 0;

  bool IsHolding() const { return IsEnabled() && target; }
  Rope* GetRope() const { return rope_.Get(); }

  void Created() override;
  // Reports an attachment that no rope serves (by now any rope made with it has adopted it).
  void FirstFrame() override;
  void Destroyed() override;

 private:
  friend class Rope;
  Ref<Rope> rope_;
  // Where the target was at the end of the last step that held it.
  Ref<GameObject> heldTarget_;
  Vec3 heldPosition_{0.0f};
};

}  // namespace engine
