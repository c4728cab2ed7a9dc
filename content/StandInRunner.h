#pragma once
#include "game/input/RunnerOutFlag.h"
#include "platform/core/Ref.h"

namespace engine {
class WorldTextLabel;
}

namespace content {

// The playground's stand-in for the player's runner: it only carries the out flag the
// finger-follow controller sets, and shows it. Back on the road it is in again, so the player
// can try the edge as often as they like.
class StandInRunner : public game::RunnerOutFlag {
 public:
  engine::Ref<engine::WorldTextLabel> outLabel;
  float roadHalfWidth = 2.5f;

  void EachFrame() override;
};

}  // namespace content
