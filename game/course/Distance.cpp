/*
 * Keeps a runner's distance along its current segment: entering a collider tagged "Road" picks the
 * path, and each frame of Play measures the runner's position against it. The figure covers this
 * one path only, so runners on different segments compare only after the earlier lengths are
 * added.
 */
#include "game/course/Distance.h"

#include "game/course/Road.h"
#include "game/flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/Collider.h"

namespace game {

engine::BezierPath* Distance::GetRoadPath() const { return roadPath.Get(); }

void Distance::ShowLeaderMarker() {
  if (engine::GameObject* t = leaderMarker.Get()) t->SetActive(true);
}

void Distance::HideLeaderMarker() {
  if (engine::GameObject* t = leaderMarker.Get()) t->SetActive(false);
}

void Distance::EachFrame() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->CheckState(GameState::Play)) return;
  if (roadPath) Measure();
}

void Distance::TriggerEnter(engine::Collider& other) {
  engine::GameObject& volume = other.GetGameObject();
  if (!volume.CompareTag("Road")) return;
  const Road* road = volume.GetComponentInParent<Road>();
  if (!road) {
    engine::LogError("'{}' is tagged Road but no Road is on it or above it", volume.Name());
    return;
  }
  roadPath = road->roadPath;
  // Measured here too because EachFrame returns early outside Play.
  if (roadPath) Measure();
}

// Needs roadPath set, which both callers test.
void Distance::Measure() { distanceTravelled = roadPath->GetClosestDistanceAlongPath(GetTransform().Position()); }

}  // namespace game
