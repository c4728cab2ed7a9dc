#pragma once

namespace engine {

// Where a looping clip is after `time` seconds: exactly std::fmod(time, length), for time > 0
// and a length that is a float widened to double. A loop's state time runs on for the whole
// level, so every frame would pay a division for it; instead `turns` remembers how many whole
// loops the last answer took off, and while that still places the time inside the loop (the
// common case, one frame after the other) the answer is one subtraction. `turns` is only a
// guess: a wrong one is found out and replaced, never trusted.
double LoopTime(double time, double length, double& turns);

}  // namespace engine
