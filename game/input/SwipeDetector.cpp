/*
 * Follows the primary pointer frame by frame and raises a swipe whenever it has moved far enough
 * from a reference point. EachFrame keeps the reference and the latest position, and DetectSwipe
 * compares them, announces the result and moves the reference up. The listener list is static and
 * guarded by a mutex, while the two points belong to each detector.
 */
#include "game/input/SwipeDetector.h"

#include <cmath>

#include "platform/input/Input.h"

namespace game {

engine::Notification<SwipeData> SwipeDetector::OnSwipe;
std::mutex SwipeDetector::onSwipeGuard_;

const char* SwipeDirectionName(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::Up: return "Up";
    case SwipeDirection::Down: return "Down";
    case SwipeDirection::Left: return "Left";
    case SwipeDirection::Right: return "Right";
  }
  return "Unknown";
}

SwipeDetector::SwipeKey SwipeDetector::SubscribeOnSwipe(engine::Object* owner, SwipeHandler handler) {
  // Guards the shared list against SendSwipe copying it on another thread.
  std::lock_guard lock(onSwipeGuard_);
  return OnSwipe.Subscribe(owner, std::move(handler));
}

void SwipeDetector::UnsubscribeOnSwipe(SwipeKey key) {
  std::lock_guard lock(onSwipeGuard_);
  OnSwipe.Unsubscribe(key);
}

size_t SwipeDetector::OnSwipeListeners() {
  std::lock_guard lock(onSwipeGuard_);
  return OnSwipe.LiveHandlers();
}

void SwipeDetector::EachFrame() {
  const engine::Input& input = engine::Input::Get();
  const engine::PointerState& pointer = input.Primary();
  if (pointer.pressed) {
    // Measured from where the finger went down, even if it moved on within the frame.
    engine::Vec2 at = pointer.position;
    for (const engine::PointerTransition& t : input.PrimaryTransitions())
      if (t.down) at = t.position;
    // Both points start at the press, so travel begins at zero and nothing is left over from the
    // previous drag.
    fingerUpPosition_ = at;
    fingerDownPosition_ = at;
  }
  if (!detectSwipeOnlyAfterRelease && pointer.held) {
    fingerDownPosition_ = pointer.position;
    DetectSwipe();
  }
  if (pointer.released) {
    // The last stretch before the release still counts. Travel already announced while held does
    // not, because DetectSwipe has moved the reference.
    fingerDownPosition_ = pointer.position;
    DetectSwipe();
  }
}

void SwipeDetector::DetectSwipe() {
  if (!SwipeDistanceCheckMet()) return;
  SwipeDirection direction;
  // From (100, 100) to (130, 115) the travel is 30 by 15, so the swipe goes Right. A growing y
  // counts as Up.
  if (IsVerticalSwipe())
    direction = fingerDownPosition_.y - fingerUpPosition_.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
  else
    direction = fingerDownPosition_.x - fingerUpPosition_.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
  SendSwipe(direction);
  // Must follow SendSwipe, which reports both points; moved earlier, start and end would be equal.
  fingerUpPosition_ = fingerDownPosition_;
}

bool SwipeDetector::SwipeDistanceCheckMet() const {
  // The comparison is strict: at the default, a travel of exactly 20 is not yet a swipe.
  return VerticalMovementDistance() > minDistanceForSwipe || HorizontalMovementDistance() > minDistanceForSwipe;
}

bool SwipeDetector::IsVerticalSwipe() const { return VerticalMovementDistance() > HorizontalMovementDistance(); }

float SwipeDetector::VerticalMovementDistance() const { return std::abs(fingerDownPosition_.y - fingerUpPosition_.y); }

float SwipeDetector::HorizontalMovementDistance() const { return std::abs(fingerDownPosition_.x - fingerUpPosition_.x); }

void SwipeDetector::SendSwipe(SwipeDirection direction) {
  const SwipeData data{fingerDownPosition_, fingerUpPosition_, direction};
  engine::Notification<SwipeData> snapshot;
  {
    std::lock_guard lock(onSwipeGuard_);
    snapshot = OnSwipe;
  }
  // Raised with the lock released, since a listener that subscribes or unsubscribes takes the same
  // non-recursive mutex and would otherwise deadlock.
  snapshot.Raise(data);
}

}  // namespace game
