#pragma once
#include "platform/math/Math.h"

// The bot's one finger. Everything the bot does reaches the game through it, as the pointer
// events a real finger gives (queued in platform/input until the next frame's latch).
namespace app {

class Finger {
 public:
  void Press(engine::Vec2 at);
  void MoveTo(engine::Vec2 at);
  void Lift();

  // A tap: a press now and, at the next Continue(), the release at the same point (no travel).
  void Tap(engine::Vec2 at);
  // Finishes a tap under way; true when it did something this frame.
  bool Continue();

  bool IsDown() const { return down_; }
  bool Tapping() const { return tapping_; }
  engine::Vec2 Position() const { return position_; }

 private:
  bool down_ = false;
  bool tapping_ = false;
  engine::Vec2 position_{0.0f};
};

}  // namespace app
