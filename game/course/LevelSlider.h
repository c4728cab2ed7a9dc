#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class Image;
}

namespace game {

// The HUD's progress bar: how much closer, in a straight line, the player's runner has come to
// the target since the slider's first frame.
class LevelSlider final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Image> fill;
  engine::Vec3 offset{0.0f};
  float totalDistance = 0.0f;

  bool CheckTargetsExist() const;
  // max(1 − distance now ÷ totalDistance, 0); 0 when that is not a number.
  float Progress() const;

  void FirstFrame() override;
  void EachFrame() override;

 private:
  float CurrentDistance() const;
};

}  // namespace game
