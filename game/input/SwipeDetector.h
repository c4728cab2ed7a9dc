#pragma once
#include <mutex>

#include "game/input/SwipeData.h"
#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/math/Math.h"

namespace game {

// Turns drags of the primary pointer into swipes up, down, left or right, and announces each
// through OnSwipe, one list shared by every detector. A swipe is travel of more than
// minDistanceForSwipe pixels on either axis from the point it is measured from; the longer axis
// gives the direction, and equal travel counts as sideways. While a finger is held (unless
// detectSwipeOnlyAfterRelease), each swipe becomes the reference for the next, so one long drag
// can give several.
class SwipeDetector : public engine::Component {
 public:
  using SwipeHandler = engine::Notification<SwipeData>::Handler;
  using SwipeKey = engine::Notification<SwipeData>::Key;

  // The listeners. Adding and removing may happen on any thread: they are guarded, and a
  // swipe is raised from a snapshot taken under the same guard.
  static SwipeKey SubscribeOnSwipe(engine::Object* owner, SwipeHandler handler);
  static void UnsubscribeOnSwipe(SwipeKey key);
  // Listeners whose owner still exists (the empty starting handler excluded).
  static size_t OnSwipeListeners();

  bool detectSwipeOnlyAfterRelease = false;
  float minDistanceForSwipe = 20.0f;

  void EachFrame() override;

  void DetectSwipe();
  bool SwipeDistanceCheckMet() const;
  bool IsVerticalSwipe() const;
  float VerticalMovementDistance() const;
  float HorizontalMovementDistance() const;
  void SendSwipe(SwipeDirection direction);

 private:
  static engine::Notification<SwipeData> OnSwipe;
  static std::mutex onSwipeGuard_;

  // The latest pointer position, and the point the current swipe is measured from.
  engine::Vec2 fingerDownPosition_{0.0f};
  engine::Vec2 fingerUpPosition_{0.0f};
};

}  // namespace game
