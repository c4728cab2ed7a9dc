#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace game {
class Distance;
}

namespace app {

// How well a race shows the player's own runner, frame by frame while it is in play: the screen
// box of the player's body parts is in sight when at least 70 % of it (on the screen) lies
// outside the boxes of the rivals' bodies nearer the camera and of the name tags, those drawn at
// half opacity or more (a rival faded to let the player show through does not hide it). Also keeps the box's height as a share of the screen's height.
class PlayerSight {
 public:
  static constexpr float kVisibleShare = 0.7f;

  // One frame's look through the main camera at the screen the input reports.
  void Look(const game::Distance* player, const std::vector<engine::Ref<game::Distance>>& rivals);

  int Frames() const { return frames_; }
  // Percent of the frames looked at in which the player was in sight; 100 with no frame.
  double VisiblePercent() const;
  // The median of the box's height, percent of the screen's height; 0 with no frame.
  double MedianHeightPercent() const;

 private:
  int frames_ = 0;
  int visible_ = 0;
  std::vector<float> heights_;
};

}  // namespace app
