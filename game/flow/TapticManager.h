#pragma once
#include "game/flow/HapticTypes.h"
#include "platform/core/Component.h"

namespace game {

// Makes the phone vibrate: a kind of feedback played a number of times with a pause after each.
class TapticManager : public engine::Component {
 public:
  // Starts the pulses when the device supports haptics; otherwise does nothing.
  void Impact(HapticTypes type, float delay, int count);
  void ImpactPattern(HapticTypes type);
  // The haptics platform's preset number for a kind.
  static int GetType(HapticTypes type);

  engine::Sequence ImpactSequence(HapticTypes type, float delay, int count);
};

}  // namespace game
