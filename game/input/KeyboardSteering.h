#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class BezierPath;
}

namespace game {

class FollowFingerRotate;

// Steering with Left/Right (A/D). Keys do not drag the indicator: they turn the runner away from
// the road's heading while held, by up to `maxOffset` degrees, and let the heading ease back
// along the road once released. A tap thus moves the runner a little sideways and leaves it
// running along the road; holding swings it out smoothly. Once a key has steered, the heading
// keeps following the road until a finger drags again, which takes over as before.
//
// On the steering point, beside (after) its FollowFingerRotate.
class KeyboardSteering : public engine::Component {
 public:
  engine::Ref<FollowFingerRotate> steering;
  engine::Ref<engine::GameObject> runner;
  // The road under the runner: the segment it last entered (a scene binding).
  std::function<const engine::BezierPath*()> currentRoad;
  float maxOffset = 35.0f;    // degrees off the road's heading while a key is held
  float turnRate = 100.0f;    // degrees per second towards that offset
  float returnRate = 90.0f;   // degrees per second back to the road's heading

  void EachFrame() override;

  // Degrees off the road's heading asked for now; 0 when not steering by keys.
  float Offset() const { return offset_; }
  bool Steering() const { return active_; }

 private:
  // The road's heading at the runner, in degrees about the vertical; false without a road.
  bool RoadYaw(float& yaw) const;

  float offset_ = 0.0f;
  bool active_ = false;
};

}  // namespace game
