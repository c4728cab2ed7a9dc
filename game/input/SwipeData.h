#pragma once
#include "game/input/SwipeDirection.h"
#include "platform/math/Math.h"

namespace game {

// One swipe as its listeners get it. startPosition is the latest pointer position and
// endPosition the point the swipe was measured from: the names read the other way round, and
// listeners rely on them as they are.
struct SwipeData {
  engine::Vec2 startPosition{0.0f};
  engine::Vec2 endPosition{0.0f};
  SwipeDirection direction = SwipeDirection::Up;
};

}  // namespace game
