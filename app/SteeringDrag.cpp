#include "app/SteeringDrag.h"

#include <algorithm>

#include "app/Finger.h"
#include "game/input/FollowFingerRotate.h"
#include "platform/input/Input.h"

namespace app {
namespace {

constexpr float kEdgeMargin = 2.0f;   // pixels kept from the screen's edge
constexpr float kPressHeight = 0.45f;  // of the screen height, clear of the HUD's texts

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
    anchorPixel_ = screen.x * 0.5f;
    anchorIndicator_ = steering.Indicator().x;
    finger.Press(engine::Vec2(anchorPixel_, screen.y * kPressHeight));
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
