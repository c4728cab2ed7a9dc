#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace game {

// Spins its object about its own axes after each frame: right (x), up (y), forward (z), in that
// order, each about the axis as the one before left it, through the object's own position.
class Rotation : public engine::Component {
 public:
  bool x = false;
  bool y = false;
  bool z = false;
  bool reverse = false;  // spin the other way on every chosen axis
  int32_t speed = 30;    // degrees per second; the scenes use 30 to 500

  void AfterFrame() override;
};

}  // namespace game
