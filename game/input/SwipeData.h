#pragma once
#include "game/input/SwipeDirection.h"
#include "platform/math/Math.h"

namespace game {

// One swipe as its listeners get it. StartPosition is the latest pointer position and
// EndPosition the point the swipe was measured from: the names read the other way round, and
// listeners rely on them as they are.
struct SwipeData {
  engine::Vec2 StartPosition{0.0f};
  engine::Vec2 EndPosition{0.0f};
  SwipeDirection Direction = SwipeDirection::Up;
};

}  // namespace game
