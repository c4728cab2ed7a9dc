/*
 * Subscribes to the shared swipe list on creation, logs each swipe's direction and unsubscribes
 * when disabled.
 */
#include "game/input/SwipeLogger.h"

#include "platform/core/Log.h"

namespace game {

void SwipeLogger::SwipeDetect(SwipeData data) { engine::LogDebug("Swipe in Direction: {}", SwipeDirectionName(data.direction)); }

void SwipeLogger::Created() {
  handler_ = SwipeDetector::SubscribeOnSwipe(this, [this](SwipeData data) { SwipeDetect(data); });
}

void SwipeLogger::Disabled() {
  // Zero marks no subscription, so a repeated disable does nothing.
  if (!handler_) return;
  SwipeDetector::UnsubscribeOnSwipe(handler_);
  handler_ = 0;
}

}  // namespace game
