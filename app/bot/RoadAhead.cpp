/*
 * Finds where on the road to aim. PointAhead measures a distance along the runner's segment and
 * carries it through the following ones to a point and a flat heading; AwayFromObstacles takes an
 * aim and a heading and shifts the aim sideways from the nearest collider ahead. Both flatten
 * directions to the ground plane, so a slope does not shorten the sideways shift.
 */
#include "app/bot/RoadAhead.h"

#include <cmath>
#include <limits>

#include "game/course/Level.h"
#include "platform/core/GameObject.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/Collider.h"

namespace app {
namespace {

// A zero or vertical vector has no flat heading; +Z stands in for it, which also avoids dividing
// by zero.
engine::Vec3 Flat(engine::Vec3 v) {
  const engine::Vec3 f(v.x, 0.0f, v.z);
  const float length = glm::length(f);
  return length > 1e-6f ? f / length : engine::Vec3(0, 0, 1);
}

// The segment placed right after this one, or nullptr.
const engine::BezierPath* NextSegment(const game::Level* level, const engine::BezierPath* segment) {
  if (!level) return nullptr;
  const int index = level->IndexOfRoad(segment);
  if (index < 0 || index + 1 >= static_cast<int>(level->createdRoads.size())) return nullptr;
  return level->createdRoads[static_cast<size_t>(index + 1)].Get();
}

}  // namespace

engine::Vec3 RightOf(engine::Vec3 direction) { return Flat(glm::cross(engine::Vec3(0, 1, 0), direction)); }

RoadPoint PointAhead(const game::Level* level, const engine::BezierPath& segment, engine::Vec3 runner, float ahead) {
  const engine::BezierPath* path = &segment;
  float distance = path->GetClosestDistanceAlongPath(runner) + ahead;
  // With segments of length 10 and 20, a runner at 7 looking 8 ahead starts at 15, which becomes 5
  // on the second segment.
  while (distance > path->Length()) {
    const engine::BezierPath* next = NextSegment(level, path);
    if (!next) break;
    distance -= path->Length();
    path = next;
  }
  distance = std::min(distance, path->Length());
  return {path->GetPointAtDistance(distance, engine::EndOfPathInstruction::Stop),
          Flat(path->GetDirectionAtDistance(distance, engine::EndOfPathInstruction::Stop))};
}

engine::Vec3 AwayFromObstacles(engine::Vec3 aim, engine::Vec3 direction, engine::Vec3 runner,
                               std::span<const engine::Ref<engine::Collider>> obstacles, float radius, float shift) {
  const engine::Collider* nearest = nullptr;
  engine::Vec3 nearestCentre(0.0f);
  float best = std::numeric_limits<float>::max();
  const engine::Vec3 forward = Flat(direction);
  for (const auto& ref : obstacles) {
    const engine::Collider* c = ref.Get();
    if (!c || !c->IsInWorld()) continue;
    const engine::Vec3 centre = c->WorldBounds().Center();
    const engine::Vec3 offset(centre.x - runner.x, 0.0f, centre.z - runner.z);
    const float distance = glm::length(offset);
    // An obstacle exactly beside the runner (dot product 0) still counts as ahead.
    if (distance > radius || glm::dot(offset, forward) < 0.0f) continue;  // behind is passed
    if (distance < best) {
      best = distance;
      nearest = c;
      nearestCentre = centre;
    }
  }
  if (!nearest) return aim;
  const engine::Vec3 right = RightOf(forward);
  float side = glm::dot(nearestCentre - aim, right);  // > 0: the obstacle is right of the aim
  if (side == 0.0f) side = glm::dot(nearestCentre - runner, right);
  // Heading +Z, right is +X: an aim at x = 0 with an obstacle at x = 0.5 gives side 0.5, so a
  // shift of 1.5 moves the aim to x = -1.5.
  const float away = side >= 0.0f ? -1.0f : 1.0f;  // a tie passes on the left
  return aim + right * (away * shift);
}

}  // namespace app
