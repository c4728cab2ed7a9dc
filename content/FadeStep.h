#pragma once
// One frame's step of a fade between `low` and fully shown, shared by what fades off the player's
// runner (rivals in front of it, name tags over it).
#include <algorithm>

namespace content {

// Moves `value` towards `low` (fading out) or 1 (coming back) by one frame of `delta` seconds,
// a whole fade taking `outSeconds` or `inSeconds` (0: at once).
inline float FadeStep(float value, bool fadeOut, float low, float outSeconds, float inSeconds, float delta) {
  const float seconds = fadeOut ? outSeconds : inSeconds;
  const float step = (1.0f - low) * (seconds > 0.0f ? delta / seconds : 1.0f);
  return fadeOut ? std::max(low, value - step) : std::min(1.0f, value + step);
}

}  // namespace content
