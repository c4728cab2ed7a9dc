#pragma once

namespace game {
class FollowFingerRotate;
}

namespace app {

class Finger;

// Turns "the steering's indicator should be at x" into a horizontal drag of the finger. The
// steering moves its indicator by moveStepUnit.x per screen width of drag, relative to where
// the indicator stood at the press; so the finger is held down through the race (the pivot
// turns only while it is held), and when the drag would leave the screen it is lifted at the
// edge and pressed again at the centre, which anchors a fresh drag.
class SteeringDrag {
 public:
  // One frame of steering. The move reaches the game at the next frame's latch.
  void Steer(Finger& finger, const game::FollowFingerRotate& steering, float indicatorX);
  void Release(Finger& finger);

 private:
  float anchorIndicator_ = 0.0f;  // the indicator's x when the finger went down
  float anchorPixel_ = 0.0f;      // the finger's x then
  bool liftAtEdge_ = false;       // the finger reached the edge last frame: lift, press again
};

}  // namespace app
