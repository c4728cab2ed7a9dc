/*
 * Builds the road by placing each segment where the path before it ends, then ranks the runners
 * along it. FirstFrame assembles the road and looks up the player; EachFrame starts a repeating
 * ranking on Play and stops it on GameOver. Both halves meet in createdRoads: its order is the
 * order along the road, and the ranking, the put-back point and the distance check work from
 * indices into it.
 */
#include "game/course/Level.h"

#include <algorithm>
#include <cmath>

#include "game/course/Distance.h"
#include "game/course/Road.h"
#include "game/course/RunnerOnRoad.h"
#include "game/flow/GameManager.h"
#include "game/flow/PanelManager.h"
#include "game/screens/HUDPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/path/BezierPath.h"

namespace game {

engine::Notification<const Level&> Level::Assembling;
engine::Notification<const Level&> Level::Assembled;

int Level::IndexOfRoad(const engine::BezierPath* path) const {
  if (!path) return -1;
  for (size_t i = 0; i < createdRoads.size(); ++i)
    if (createdRoads[i].Get() == path) return static_cast<int>(i);
  return -1;
}

// Gives the level's own list until FirstFrame has found a manager. Callers sort through the
// reference, so the rank order stays in whichever list is returned.
std::vector<engine::Ref<Distance>>& Level::Distances() {
  GameManager* gm = GameManager::Instance();
  if (useManagerDistances_ && gm) return gm->distances;
  return distances;
}

void Level::FirstFrame() {
  // The scene around the level now, the level itself once its road stands: its recipe, its
  // segments and its finish line, each fault one error per load.
  Assembling.Raise(*this);
  CreateRoad();
  Assembled.Raise(*this);
  engine::GameObject* player = GetScene().Find("Player");
  playerController = player ? player->GetComponent<RunnerOnRoad>() : nullptr;
  if (!playerController)
    engine::LogError("content: level '{}' finds no runner named \"Player\" with a PlayerController", GetGameObject().Name());
  useManagerDistances_ = GameManager::Instance() != nullptr;
}

void Level::PlaceSegment(const RoadTemplate& road, engine::Vec3& jointPosition, engine::Quat& jointRotation,
                         bool moveJoint) {
  engine::GameObject* copy = GetScene().Instantiate(road.segment, jointPosition, jointRotation, &GetGameObject());
  Road* placed = copy->GetComponent<Road>();
  if (!placed) {
    engine::LogError("content: segment template '{}' has no Road", road.myName);
    return;
  }
  placed->Setup();
  placed->level = this;
  // Added even when the path is empty, so the segment still takes an index. A copy without a Road
  // returned above and takes none.
  createdRoads.push_back(placed->roadPath);
  engine::BezierPath* path = placed->roadPath.Get();
  if (!moveJoint || !path) return;
  // The next joint is sampled just short of the end: a path 20 long is read at 19.999.
  const float at = path->Length() - 0.001f;
  jointPosition = path->GetPointAtDistance(at);
  jointRotation = path->GetRotationAtDistance(at);
}

void Level::CreateRoad() {
  engine::Vec3 jointPosition(0.0f);
  engine::Quat jointRotation = engine::kIdentityRotation;
  createdRoads.clear();
  // A slot naming no segment template, or an empty recipe, is the content check's to report.
  for (size_t slot = 0; slot + 1 < roadNames.size(); ++slot) {
    // The search goes on after a match, so templates sharing a name are all placed, in list order.
    for (const RoadTemplate& road : listRoad)
      if (road.myName == roadNames[slot]) PlaceSegment(road, jointPosition, jointRotation, true);
  }
  // The loop stops one slot early: four names give three lookups, then lastPath. An empty recipe
  // gives lastPath alone.
  PlaceSegment(lastPath, jointPosition, jointRotation, false);
  if (finishLine && !createdRoads.empty())
    if (engine::BezierPath* last = createdRoads.back().Get()) {
      const engine::Transform& t = last->GetTransform();
      GetScene().Instantiate(finishLine, t.Position(), t.Rotation());
    }
}

void Level::SortByDistance() {
  std::vector<engine::Ref<Distance>>& list = Distances();
  for (engine::Ref<Distance>& ref : list) {
    Distance* d = ref.Get();
    if (!d) continue;
    // Off the road k is -1 and the sum stays 0. With k = 2, lengths 30 and 40 and 5 travelled,
    // allDistance is 75.
    const int k = IndexOfRoad(d->roadPath.Get());
    float sum = 0.0f;
    for (int i = 0; i < k; ++i)
      if (const engine::BezierPath* p = createdRoads[static_cast<size_t>(i)].Get()) sum += p->Length();
    d->allDistance = sum + d->distanceTravelled;
  }
  auto key = [](const engine::Ref<Distance>& r) { return r ? r->allDistance : -INFINITY; };
  // Ascending with not-a-number below every number, then reversed: farthest first.
  std::stable_sort(list.begin(), list.end(), [&](const engine::Ref<Distance>& a, const engine::Ref<Distance>& b) {
    const float x = key(a), y = key(b);
    // Plain < is false both ways for not-a-number, which would break the consistent ordering
    // stable_sort requires.
    if (std::isnan(x)) return !std::isnan(y);
    if (std::isnan(y)) return false;
    return x < y;
  });
  std::reverse(list.begin(), list.end());
}

// Returns a place counted from 1, or 0 when no tracker is the player's. The sort must come first:
// place, marker and recorded ranking are all read from list positions.
int Level::GetPlayerPlacement() {
  SortByDistance();
  int placement = 0;
  const std::vector<engine::Ref<Distance>>& list = Distances();
  ++lastRanking_.count;
  lastRanking_.distances.clear();
  lastRanking_.playerIndex = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    Distance* d = list[i].Get();
    lastRanking_.distances.push_back(d ? d->allDistance : -INFINITY);
    if (!d) continue;
    if (i == 0) d->ShowLeaderMarker();
    else d->HideLeaderMarker();
    if (d->isPlayer) {
      placement = static_cast<int>(i) + 1;
      lastRanking_.playerIndex = static_cast<int>(i);
    }
  }
  return placement;
}

int Level::PlayerRoadIndex() const {
  const RunnerOnRoad* player = playerController.Get();
  return player ? IndexOfRoad(player->roadPath.Get()) : -1;
}

engine::Vec3 Level::GetDestinationOnPath(int /*i*/) {
  int k = PlayerRoadIndex();
  // The last known index stands in while the player's path is not among the placed ones.
  if (k >= 0) lastPlayerIndex_ = k;
  else k = lastPlayerIndex_;
  if (k < 0) {
    if (!warnedNoPlayerSegment_)
      engine::LogWarning("the player is on no segment yet; rivals are put back at the start of the road");
    warnedNoPlayerSegment_ = true;
    k = 0;
  }
  // A player on segment 4 gives the start of segment 3; on segment 0 it stays 0.
  if (k >= 1) k -= 1;
  if (createdRoads.empty()) return GetTransform().Position();
  // The remembered index is capped in case it lies beyond the current list.
  const engine::BezierPath* path = createdRoads[static_cast<size_t>(std::min<int>(k, static_cast<int>(createdRoads.size()) - 1))].Get();
  return path ? path->GetPointAtDistance(0.0f) : GetTransform().Position();
}

bool Level::CheckDistance(const engine::BezierPath* path) const {
  if (!playerController) return false;
  // With the player on segment 5, segment 2 is three behind and passes; segment 3 is two behind
  // and does not.
  return PlayerRoadIndex() - IndexOfRoad(path) > 2;
}

void Level::ChangePlacement() { placementCoroutine = StartSequence(ChangePlacementSequence()); }

engine::Sequence Level::ChangePlacementSequence() {
  for (;;) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->CheckState(GameState::Play)) co_return;
    co_await engine::WaitSeconds(0.5);
    const int placement = GetPlayerPlacement();
    // Fetched again because the pointer read before the wait may no longer hold after half a
    // second.
    gm = GameManager::Instance();
    PanelManager* panels = gm ? gm->panelManager.Get() : nullptr;
    engine::GameObject* hud = panels ? panels->hudPanel.Get() : nullptr;
    if (HUDPanel* h = hud ? hud->GetComponent<HUDPanel>() : nullptr) h->ChangePlacement(placement);
  }
}

void Level::EachFrame() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Play lasts many frames; without the flag each one would start another ranking loop.
  if (gm->CheckState(GameState::Play) && !started) {
    placementCoroutine = StartSequence(ChangePlacementSequence());
    started = true;
  }
  if (gm->CheckState(GameState::GameOver) && !over) {
    // Stopped before the markers are hidden, since a loop still in its wait would rank once more
    // and show the leader's marker again.
    StopSequence(placementCoroutine);
    for (engine::Ref<Distance>& d : Distances())
      if (d) d->HideLeaderMarker();
    over = true;
  }
}

}  // namespace game
