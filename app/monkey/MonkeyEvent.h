#pragma once

namespace app {

// What the monkey does in a frame when it does something.
enum class MonkeyEvent {
  ButtonTap,  // a tap on one of the buttons a tap could click now
  Tap,        // a tap anywhere on the screen
  Drag,       // a drag of 0.2 to 2 s between two points anywhere
  Key,        // one of the keys the game listens to, pressed and let go
  FocusLoss,  // the window loses the focus for 1 to 5 s
  Slowmo,     // a slow-motion request: time scale 0.25, 1 or 2
  Steer,      // in a race, 1 to 5 s of steering that follows the road, the bot's
  Count,
};

// The event's name in the run's summary.
const char* MonkeyEventName(MonkeyEvent event);

}  // namespace app
