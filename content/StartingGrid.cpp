/*
 * Moves each rival forward along the first road segment by a random share of the whole road's
 * length. The created roads and the game manager's tracker list must be filled before FirstFrame
 * runs; without a level, a manager or a first segment nobody is moved.
 */
#include "content/StartingGrid.h"

#include <algorithm>

#include "game/course/Distance.h"
#include "game/course/Level.h"
#include "game/flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/path/BezierPath.h"

namespace content {

void StartingGrid::FirstFrame() {
  const game::Level* level = GetComponent<game::Level>();
  game::GameManager* gm = game::GameManager::Instance();
  if (!level || !gm || level->createdRoads.empty()) return;
  const engine::BezierPath* first = level->createdRoads.front().Get();
  if (!first) return;
  float road = 0.0f;
  for (const auto& path : level->createdRoads)
    if (const engine::BezierPath* p = path.Get()) road += p->Length();

  engine::Random& random = engine::Engine::Get().GameRandom();
  for (const engine::Ref<game::Distance>& d : gm->distances) {
    game::Distance* tracker = d.Get();
    if (!tracker || tracker->isPlayer) continue;
    engine::Transform& t = tracker->GetTransform();
    // On a road of 500 units, a maxLead of 0.020 allows at most 10.
    const float lead = random.Range(0.0f, maxLead) * road;
    const float at = first->GetClosestDistanceAlongPath(t.Position());
    const float to = std::min(at + lead, first->Length() - clearOfEnd);
    // A rival already at or past the limit stays put rather than being moved back.
    if (to <= at) continue;
    // Along the segment, keeping the rival's place across it.
    t.SetPosition(t.Position() + first->GetPointAtDistance(to, engine::EndOfPathInstruction::Stop) -
                  first->GetPointAtDistance(at, engine::EndOfPathInstruction::Stop));
  }
}

}  // namespace content
