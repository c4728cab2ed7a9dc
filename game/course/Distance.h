#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class BezierPath;
}

namespace game {

// A runner's distance tracker: the segment it is on and how far along that segment's path it
// has come. The level adds the lengths of the segments before it to rank the runners, and shows
// the tracker's marker `leaderMarker` over the leader.
class Distance : public engine::Component {
 public:
  float distanceTravelled = 0.0f;
  engine::Ref<engine::BezierPath> roadPath;
  float allDistance = 0.0f;  // written by the level's ranking
  bool isPlayer = false;
  engine::Ref<engine::GameObject> leaderMarker;  // formerly titem

  float GetDistanceTravelled() const { return distanceTravelled; }
  engine::BezierPath* GetRoadPath() const;
  bool IsPlayer() const { return isPlayer; }
  void ShowLeaderMarker();
  void HideLeaderMarker();

  void EachFrame() override;
  // Entering a segment's volume, whatever the state: the tracker takes that segment's path.
  void TriggerEnter(engine::Collider& other) override;

 private:
  void Measure();
};

}  // namespace game
