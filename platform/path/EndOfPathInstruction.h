#pragma once

namespace engine {

// What a distance beyond either end of a path means.
enum class EndOfPathInstruction {
  Loop,     // modulo the length, negative distances too: exactly the length is the start again
  Reverse,  // ping-pong: the end at the length, back at the start at twice the length
  Stop,     // clamped to [0, length]: the length is the end
};

// The distance along a path of `length` that `distance` stands for under `rule`, in
// [0, length]. A path of no length answers 0; a distance that is not a number counts as 0.
float ApplyEndOfPath(float distance, float length, EndOfPathInstruction rule);

}  // namespace engine
