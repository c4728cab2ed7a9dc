#pragma once
#include <cstdint>
#include <vector>

#include "game/body/BodyParts.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"

namespace game {

class Health;

// One part of a runner's body, on its own object under the runner with a trigger collider. An
// obstacle knocks it off (with a coloured burst, for the player a loose rope strand, and the
// parts that hang on it); a pickup brings a lost part back. Its object is never destroyed:
// knocking off deactivates it, Show() activates it again.
// Formerly bodyPart.
class BodyPart : public engine::Component {
 public:
  // The rope point a strand spawned at this part's loss hangs from; it carries a RopePos and
  // must not lie inside any part's subtree, or hiding that part would stop the strand's release.
  engine::Ref<engine::GameObject> ropePos;
  engine::Ref<Health> health;
  int32_t priority = 0;
  std::vector<engine::Ref<BodyPart>> children;
  BodyParts bodyParts = BodyParts::rightHand;
  bool isMissing = false;
  bool picked = false;
  // The rope strand's template; its root carries a RopeRelease.
  engine::Template rope;

  // Knocks the part off: the first step of the hide sequence runs inside this call, so the
  // loss has been reported to Health when it returns. Nothing if the part is already missing.
  void Hide(bool withRope, float timer);
  void Show();
  // True while the first step of this part's hide sequence runs.
  bool IsHiding() const { return hiding_; }

  void TriggerEnter(engine::Collider& other) override;

  engine::Sequence HideSequence(bool withRope, float timer);

 private:
  // The loose strand at a player's lost part, handed to the rope point that lets it go.
  engine::Ref<engine::GameObject> SpawnStrand(engine::Vec3 at);

  bool hiding_ = false;
};

}  // namespace game
