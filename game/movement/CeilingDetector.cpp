/*
 * Sets the ceiling flag from the angle between contact normals and the body's own down axis, since
 * a surface overhead has a normal that points down at the body. Contacts can only set the flag
 * here; it then holds until ResetFlags.
 */
#include "game/movement/CeilingDetector.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/DebugDraw.h"

namespace game {
namespace {

float AngleDegrees(engine::Vec3 a, engine::Vec3 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la == 0.0f || lb == 0.0f) return 90.0f;
  // Rounding can carry the cosine slightly past 1, where acos gives NaN.
  return glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

}  // namespace

void CeilingDetector::CheckCollisionAngles(const engine::Collision& collision) {
  const engine::Vec3 down = -GetTransform().Up();
  float sum = 0.0f;
  int count = 0;
  for (const engine::ContactPoint& contact : collision.contacts) {
    const float angle = AngleDegrees(contact.normal, down);
    if (isInDebugMode)
      engine::DebugDraw::DrawRay(contact.point, contact.normal, engine::Vec4(1, 0, 0, 1), debugDrawDuration);
    if (ceilingDetectionMethod == CeilingDetectionMethod::CheckAverageOfAllContacts) {
      sum += angle;
      ++count;
      continue;
    }
    if (angle < ceilingAngleLimit) ceilingWasHit = true;
    if (ceilingDetectionMethod == CeilingDetectionMethod::OnlyCheckFirstContact) break;
  }
  // Angles of 4 and 14 average 9, which is a hit under the default limit of 10 although 14 alone
  // is not.
  if (ceilingDetectionMethod == CeilingDetectionMethod::CheckAverageOfAllContacts && count > 0 &&
      sum / static_cast<float>(count) < ceilingAngleLimit)
    ceilingWasHit = true;
}

}  // namespace game
