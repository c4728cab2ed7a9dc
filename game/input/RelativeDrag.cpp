/*
 * Turns pointer travel into indicator movement: Begin stores the anchor and Follow adds the scaled
 * travel to it, so the screen width must be set before either runs.
 */
#include "game/input/RelativeDrag.h"

namespace game {

void RelativeDrag::Begin(engine::Vec2 pointer, engine::Vec2 indicator, engine::Vec2 stepUnit) {
  const float w = screenWidth_;
  pressedAt_ = pointer;
  worldStart_.x = stepUnit.x * pointer.x / w;
  worldDistance_.x = worldStart_.x - indicator.x;
  worldStart_.y = stepUnit.y * pointer.y / w;
  worldDistance_.y = worldStart_.y - indicator.y;
}

engine::Vec2 RelativeDrag::Follow(engine::Vec2 pointer, engine::Vec2 stepUnit) const {
  const float w = screenWidth_;
  const engine::Vec2 travel = pointer - pressedAt_;
  // Start minus distance is the indicator's place at the press. With width 1000 and stepUnit 5, a
  // travel of 200 adds 1.
  return {stepUnit.x * travel.x / w + worldStart_.x - worldDistance_.x,
          stepUnit.y * travel.y / w + worldStart_.y - worldDistance_.y};
}

}  // namespace game
