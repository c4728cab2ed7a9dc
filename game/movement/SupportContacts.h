#pragma once
#include <optional>

#include "platform/math/Math.h"

namespace engine {
struct Collision;
}

namespace game {

// What a runner's body rested on in the last physics step, from its solid contacts: a road's
// edge, a plank's corner, anything below the body that is not a wall. The ground sensor looks
// straight down from the body's centre, so it misses a corner the capsule sits on; without this
// the controller would go on pushing the body down into it, and the contact's friction would
// hold the runner there, Falling, for as long as it liked.
class SupportContacts {
 public:
  struct Support {
    engine::Vec3 normal;  // the mean of the contacts' normals, a unit vector
    engine::Vec3 away;    // level, from where the body rests towards its centre; a unit vector or zero
  };

  // A contact counts as support when its normal points up at least this much (a wall's is
  // level).
  static constexpr float kMinUp = 0.05f;

  // Takes the contacts of one collision, delivered by the step of the fixed clock `stepTime`
  // to a body that stands at `position` after it.
  void Record(const engine::Collision& collision, engine::Vec3 up, engine::Vec3 position, double stepTime);
  // What the body rested on in the step just before the one at `stepTime`, if anything.
  std::optional<Support> Before(double stepTime) const;

 private:
  double recordedAt_ = -1.0;
  engine::Vec3 normalSum_{0.0f};
  engine::Vec3 awaySum_{0.0f};
  int count_ = 0;
};

}  // namespace game
