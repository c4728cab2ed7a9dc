#pragma once
#include "platform/math/Math.h"

namespace game {

// The drag the steering controllers share: a press anchors the drag at the indicator's current
// place, and while held the indicator moves by the pointer's travel since the press, scaled so
// that a drag across the whole screen width moves it `stepUnit` units. Each drag so starts where
// the last one left the indicator, wherever on the screen the finger comes down.
//
// The indicator's place is (x, z) on the ground; the pointer's x drives x and its y drives z.
class RelativeDrag {
 public:
  // The screen width the travel is measured against; taken once the screen is known.
  void SetScreenWidth(float width) { screenWidth_ = width; }

  // Anchors a drag that starts at `pointer` with the indicator at `indicator` (x, z).
  void Begin(engine::Vec2 pointer, engine::Vec2 indicator, engine::Vec2 stepUnit);
  // Where the indicator (x, z) lies with the pointer at `pointer`.
  engine::Vec2 Follow(engine::Vec2 pointer, engine::Vec2 stepUnit) const;

 private:
  float screenWidth_ = 0.0f;
  engine::Vec2 pressedAt_{0.0f};
  engine::Vec2 worldStart_{0.0f};     // the press, in indicator units
  engine::Vec2 worldDistance_{0.0f};  // from the indicator to the press, in indicator units
};

}  // namespace game
