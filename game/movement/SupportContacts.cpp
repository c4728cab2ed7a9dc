/*
 * Sums the upward-facing contacts of one physics step, so that the next step can ask what held the
 * body up. Collisions that share a step time add to the same sums; the first with a new time
 * clears them.
 */
#include "game/movement/SupportContacts.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/Collision.h"

namespace game {

void SupportContacts::Record(const engine::Collision& collision, engine::Vec3 up, engine::Vec3 position, double stepTime) {
  if (std::abs(stepTime - recordedAt_) > engine::Time::kTolerance) {
    recordedAt_ = stepTime;
    normalSum_ = engine::Vec3(0.0f);
    awaySum_ = engine::Vec3(0.0f);
    count_ = 0;
  }
  for (const engine::ContactPoint& contact : collision.contacts) {
    const engine::Vec3 n = engine::SafeNormalize(contact.normal);
    if (glm::dot(n, up) < kMinUp) continue;
    normalSum_ += n;
    const engine::Vec3 offset = position - contact.point;
    awaySum_ += engine::SafeNormalize(offset - up * glm::dot(offset, up));
    ++count_;
  }
}

std::optional<SupportContacts::Support> SupportContacts::Before(double stepTime) const {
  // Only sums exactly one fixed step old count, so a body that touched nothing since gets no stale
  // support.
  if (std::abs(stepTime - engine::Time::kFixedStep - recordedAt_) > engine::Time::kTolerance) return std::nullopt;
  if (count_ == 0) return std::nullopt;
  return Support{engine::SafeNormalize(normalSum_), engine::SafeNormalize(awaySum_)};
}

}  // namespace game
