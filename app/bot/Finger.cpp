/*
 * Turns presses, moves and lifts into injected pointer events, and drops a move or lift while the
 * finger is up.
 */
#include "app/bot/Finger.h"

#include "platform/input/Input.h"

namespace app {

void Finger::Press(engine::Vec2 at) {
  if (down_) Lift();
  engine::Input::Get().InjectPointerDown(at);
  down_ = true;
  position_ = at;
}

void Finger::MoveTo(engine::Vec2 at) {
  if (!down_ || at == position_) return;
  engine::Input::Get().InjectPointerMove(at);
  position_ = at;
}

void Finger::Lift() {
  if (!down_) return;
  engine::Input::Get().InjectPointerUp(position_);
  down_ = false;
  // Any lift ends a tap under way, so a later Continue() sends no second release.
  tapping_ = false;
}

void Finger::Tap(engine::Vec2 at) {
  Press(at);
  tapping_ = true;
}

bool Finger::Continue() {
  if (!tapping_) return false;
  Lift();
  return true;
}

}  // namespace app
