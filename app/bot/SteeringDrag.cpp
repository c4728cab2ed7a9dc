#include "app/bot/SteeringDrag.h"

#include <algorithm>

#include "app/bot/Finger.h"
#include "game/input/FollowFingerRotate.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

namespace app {
namespace {

constexpr float kEdgeMargin = 2.0f;  // pixels kept from the screen's edge

// Where a steering press goes down: the screen's middle, at a height (a fraction of the screen)
// where no button would take the press, so a drag that ends where it began never clicks.
engine::Vec2 PressPoint(engine::Vec2 screen) {
  for (float height : {0.45f, 0.35f, 0.55f, 0.25f, 0.65f}) {
    const engine::Vec2 at(screen.x * 0.5f, screen.y * height);
    if (!engine::Ui::Get().FindButtonAt(at)) return at;
  }
  return engine::Vec2(screen.x * 0.5f, screen.y * 0.45f);
}

}  // namespace

void SteeringDrag::Steer(Finger& finger, const game::FollowFingerRotate& steering, float indicatorX) {
  const engine::Vec2 screen = engine::Input::Get().ScreenSize();
  const float unitsPerWidth = steering.moveStepUnit.x;
  if (unitsPerWidth == 0.0f) return;  // a rig that does not steer
  if (liftAtEdge_) {
    finger.Lift();
    liftAtEdge_ = false;
    return;
  }
  if (!finger.IsDown()) {
    const engine::Vec2 at = PressPoint(screen);
    anchorPixel_ = at.x;
    anchorIndicator_ = steering.Indicator().x;
    finger.Press(at);
    return;
  }
  const float wanted = anchorPixel_ + (indicatorX - anchorIndicator_) * screen.x / unitsPerWidth;
  const float lo = kEdgeMargin;
  const float hi = screen.x - kEdgeMargin;
  const float x = std::clamp(wanted, lo, hi);
  finger.MoveTo(engine::Vec2(x, finger.Position().y));
  if (wanted != x) liftAtEdge_ = true;
}

void SteeringDrag::Release(Finger& finger) {
  finger.Lift();
  liftAtEdge_ = false;
}

}  // namespace app
