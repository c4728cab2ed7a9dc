/*
 * Setup works out a segment's end direction and joint rotation from its path, and the first frame
 * decides whether to put an obstacle and a pickup on the two placement points. The level reference
 * has to be set before that frame, because the segment finds its place in the road through it.
 */
#include "game/course/Road.h"

#include "game/course/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Rotation.h"
#include "platform/path/BezierPath.h"

namespace game {

void Road::Setup() {
  const engine::BezierPath* path = roadPath.Get();
  if (!path) {
    engine::LogError("road segment '{}' has no roadPath", GetGameObject().Name());
    return;
  }
  const float length = path->Length();
  // The direction is the chord over the last 10 units of the path, not the tangent at its tip.
  const engine::Vec3 before = path->GetPointAtDistance(length - 10.0f, engine::EndOfPathInstruction::Loop);
  const engine::Vec3 end = path->GetPointAtDistance(length, engine::EndOfPathInstruction::Loop);
  const engine::Quat endRotation = path->GetRotationAtDistance(length, engine::EndOfPathInstruction::Loop);
  direction = engine::SafeNormalize(end - before);
  rot = endRotation * engine::EulerRotation(engine::Vec3(0.0f, -180.0f, 0.0f));
}

bool Road::GetRandomBool(float i) { return engine::Engine::Get().GameRandom().Value() < i / 100.0f; }

void Road::FirstFrame() {
  const Level* placedBy = level.Get();
  if (!placedBy) {
    engine::LogError("road segment '{}' has no level: it places no obstacle", GetGameObject().Name());
    return;
  }
  // The road's first segment is where every runner starts: it never carries an obstacle.
  if (roadPath && placedBy->IndexOfRoad(roadPath.Get()) == 0) {
    hasObstacle = false;
    return;
  }
  if (!hasObstacle) return;
  if (instPositions.size() < 2 || !instPositions[0] || !instPositions[1]) {
    engine::LogError("road segment '{}' may carry an obstacle but lacks its two placement points: it places none",
                     GetGameObject().Name());
    return;
  }
  // About one segment in five that gets this far stays empty.
  if (!GetRandomBool(80)) return;
  // This second draw only swaps the two points; obstacle and candy never share one.
  const bool obstacleFirst = engine::Engine::Get().GameRandom().Value() < 0.5f;
  // Both copies are roots: they stay where they were put whatever happens to the segment.
  Place(obstacle, *instPositions[obstacleFirst ? 0 : 1]);
  Place(candy, *instPositions[obstacleFirst ? 1 : 0]);
}

void Road::Place(const engine::Template& what, const engine::GameObject& at) {
  // An unset template is skipped, so a segment may carry just one of the two.
  if (!what) return;
  const engine::Transform& t = at.GetTransform();
  GetScene().Instantiate(what, t.Position(), t.Rotation());
}

}  // namespace game
