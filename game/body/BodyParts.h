#pragma once
#include <cstdint>

namespace game {

// The kind of one body part.
enum class BodyParts : int32_t {
  rightHand = 0,
  leftHand = 1,
  rightLeg = 2,
  leftLeg = 3,
  chest = 4,
  torso = 5,
  head = 6,
};

inline bool IsLeg(BodyParts kind) { return kind == BodyParts::rightLeg || kind == BodyParts::leftLeg; }

}  // namespace game
