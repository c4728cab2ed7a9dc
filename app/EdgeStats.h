#pragma once
#include <vector>

#include "app/HangMeter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace game {
class EnemyController;
class GameManager;
class WalkerController;
}  // namespace game

namespace app {

// How the runners of one race meet the road's edges, watched after every fixed step in Play:
// - the longest hang of any runner (see HangMeter);
// - edge jumps: jumps started by rivals more than kTakeOffReach from the take-off of any ramp
//   (the line across the road where the ramp ends).
//   The rivals' guide walls keep them off the edges, so a jump anywhere but a ramp means a
//   rival's centre went past an edge and found no ground under it.
class EdgeStats {
 public:
  static constexpr float kTakeOffReach = 2.0f;

  EdgeStats();
  ~EdgeStats();
  EdgeStats(const EdgeStats&) = delete;
  EdgeStats& operator=(const EdgeStats&) = delete;

  // A race begins in this game manager's scene: its runners and its ramps' take-offs.
  void Begin(game::GameManager& gm);
  // Forgets the race (a new scene).
  void Reset();

  // The race's lines, "race R longest hang S s" and "race R edge jumps N": info lines when
  // `asInfo` (--stats), else debug lines.
  void Report(int race, bool asInfo) const;

  double LongestHangSeconds() const;
  int EdgeJumps() const { return edgeJumps_; }

  // Whether a jump started here is an edge jump, given the take-off markers of the scene's ramps.
  static bool IsEdgeJump(engine::Vec3 at, const std::vector<engine::Ref<engine::GameObject>>& takeOffs);

 private:
  struct Runner {
    engine::Ref<game::WalkerController> walker;
    engine::Ref<game::EnemyController> rival;  // empty for the player
    HangMeter hang;
    bool wasJumping = false;
  };

  void AfterStep();

  int hook_ = 0;
  engine::Ref<game::GameManager> scene_;
  std::vector<Runner> runners_;
  std::vector<engine::Ref<engine::GameObject>> takeOffs_;
  int edgeJumps_ = 0;
};

}  // namespace app
