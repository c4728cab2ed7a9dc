#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/course/RoadTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"

namespace engine {
class BezierPath;
}

namespace game {

class Distance;
class RunnerOnRoad;

// The root of a level template: it chains road segments into the race road and ranks the
// runners along it. The segments it places read `createdRoads` on their first frame.
class Level : public engine::Component {
 public:
  // Raised on a level's first frame, before it assembles its road and once the road stands.
  // The content checks listen to these: they sit above every subsystem they check.
  static engine::Notification<const Level&> Assembling;
  static engine::Notification<const Level&> Assembled;

  engine::Ref<RunnerOnRoad> playerController;  // the runner named "Player"
  engine::Template finishLine;
  // The recipe, one slot per segment from start to finish; the last slot always takes lastPath.
  std::vector<std::string> roadNames;
  std::vector<RoadTemplate> listRoad;
  // The path of every placed segment in placement order: the position is the segment's index.
  std::vector<engine::Ref<engine::BezierPath>> createdRoads;
  // The runners' trackers, in rank order once ranked.
  std::vector<engine::Ref<Distance>> distances;
  RoadTemplate lastPath;
  engine::SequenceHandle placementCoroutine;
  bool started = false;
  bool over = false;

  // The last ranking as it was done, for checks that compare what the screens show with what
  // was ranked: every tracker's distance in rank order (a tracker gone counts as -infinity, as
  // the sort puts it), the position of the player's, and how many rankings this level has done.
  struct Ranking {
    uint64_t count = 0;
    std::vector<float> distances;
    int playerIndex = -1;  // -1: no tracker was the player's
  };
  const Ranking& LastRanking() const { return lastRanking_; }

  // The index of a segment's path along the road; -1 for none or a path not placed by it.
  int IndexOfRoad(const engine::BezierPath* path) const;

  void FirstFrame() override;
  void EachFrame() override;

  void CreateRoad();
  void SortByDistance();
  int GetPlayerPlacement();
  // The start of the segment before the player's: where a rival that fell behind is put back.
  engine::Vec3 GetDestinationOnPath(int i);
  // Whether the segment with this path lies more than two segments behind the player's.
  bool CheckDistance(const engine::BezierPath* path) const;
  void ChangePlacement();
  engine::Sequence ChangePlacementSequence();

  // The trackers ranked: the game manager's own list (the level sorts that very list), or the
  // level's when there is no manager.
  std::vector<engine::Ref<Distance>>& Distances();

 private:
  void PlaceSegment(const RoadTemplate& road, engine::Vec3& jointPosition, engine::Quat& jointRotation, bool moveJoint);
  int PlayerRoadIndex() const;

  bool useManagerDistances_ = false;
  int lastPlayerIndex_ = -1;
  bool warnedNoPlayerSegment_ = false;
  Ranking lastRanking_;
};

}  // namespace game
