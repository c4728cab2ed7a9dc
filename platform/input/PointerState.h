#pragma once
#include <cstdint>

#include "platform/math/Math.h"

namespace engine {

// One pointer as seen during one frame. Positions are pixels, origin bottom-left, y up.
// A press and a release inside one frame read as pressed and released with held false, so a
// quick tap is never lost.
struct PointerState {
  bool held = false;      // down at the end of the latch
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
  Vec2 position{0.0f};    // where it is (or was last, when up)
};

// One finger on the screen this frame. A finger that lifted this frame is still listed, with
// released set; it is gone the frame after.
struct Touch {
  int64_t id = 0;
  Vec2 position{0.0f};
  bool pressed = false;
  bool released = false;
};

// A down or up edge of the primary pointer, in the order they happened inside the frame. The
// canvas walks these, so two taps inside one frame are still two taps.
struct PointerTransition {
  bool down = false;  // true: pressed here; false: released here
  Vec2 position{0.0f};
};

}  // namespace engine
