#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class RopeRelease;

// A body part's rope point: lets go of the strand it holds 1 s after being told, and destroys
// it 2 s after that. It holds one strand at a time: a new one replaces `rope`, and every
// pending release then acts on the new one.
class RopePos : public engine::Component {
 public:
  engine::Ref<RopeRelease> rope;

  void StopRope();
  engine::Sequence StopRopeSequence();
};

}  // namespace game
