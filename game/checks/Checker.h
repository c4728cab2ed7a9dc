#pragma once
// The checker behind ContentCheck, one instance per run of the rules. Its rules are spread by
// subsystem: ContentCheck.cpp walks the objects and hands each component to its rule,
// BodyChecks.cpp checks the runners' bodies, CourseChecks.cpp the road, its triggers, the
// templates it holds and the finish, RewardChecks.cpp the level order, the chests and the coin
// bursts.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/body/BodyParts.h"
#include "game/checks/ContentCheck.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/path/BezierPath.h"

namespace game {

class BodyPart;
class ChestPanel;
class ChestUI;
class Health;
class Level;
class LevelManager;
class Road;
class SpreadCollectable;

namespace contentcheck {

using engine::Vec3;

template <class T>
bool AnyAlive(const std::vector<engine::Ref<T>>& refs) {
  return std::any_of(refs.begin(), refs.end(), [](const engine::Ref<T>& r) { return static_cast<bool>(r); });
}

// An object and everything below it, parents first.
std::vector<const engine::GameObject*> Subtree(const engine::GameObject& root);

inline constexpr int kBodyPartKinds = 7;

// The tags the rules compare with, made once rather than at every comparison.
inline const std::string kRoadTag = "Road";
inline const std::string kGroundTag = "Ground";
inline const std::string kFinishTag = "Finish";
inline const std::string kObstacleTag = "Obstacle";
inline const std::string kAddRopeTag = "AddRope";

const char* BodyPartName(BodyParts kind);

// Two decimals, the way the rules print measures.
std::string Decimal(float v);

// What a template held by the content (an obstacle, a pickup, a prize) shows when built aside.
struct TemplateFacts {
  struct Motion {
    Vec3 offset;  // of the moving object from the template's root
    float reach;
  };
  std::vector<Motion> motions;
};

// What the checks of one run share: the templates already built aside.
struct Shared {
  std::map<std::string, TemplateFacts> templates;
};

class Checker {
 public:
  Checker(RaceMotion motion, std::shared_ptr<Shared> shared) : motion_(motion), shared_(std::move(shared)) {}

  void Add(const engine::GameObject& root) {
    for (const engine::GameObject* o : Subtree(root)) objects_.push_back(o);
  }
  // The drop the top speed is measured with; worked out from the objects when not given.
  void SetDeepestDrop(float drop) { drop_ = drop; }

  std::vector<ContentError> Run(const Level* assembled = nullptr) {
    if (!drop_) drop_ = DeepestDrop();
    for (const engine::GameObject* o : objects_) CheckObject(*o);
    if (assembled) CheckFinish(*assembled);
    return std::move(errors_);
  }

  const std::vector<ContentError>& Errors() const { return errors_; }

 private:
  void Report(ContentRule rule, const engine::GameObject& object, std::string message) {
    ContentError e{rule, ContentCheck::ObjectPath(object), std::move(message)};
    engine::LogError("content error ({}) at '{}': {}", ContentRuleName(rule), e.object, e.message);
    errors_.push_back(std::move(e));
  }

  void CheckObject(const engine::GameObject& o);

  // ---- Runners -------------------------------------------------------------------------------

  void CheckRopePoint(const BodyPart& part);
  void CheckBodyPartColliders(const BodyPart& part);
  // What a layer meets besides Obstacle and AddRope ("'Default', layer 9"), and whether it meets
  // those two: the same for every part on the layer, so worked out once per run.
  struct LayerVerdict {
    std::string wrong;
    bool meetsObstacle = false;
    bool meetsAddRope = false;
  };
  const LayerVerdict& LayerVerdictOf(int layer);

  // The parts reachable from a part through `children`, the part itself excluded unless a path
  // leads back to it.
  static std::set<const BodyPart*> Reachable(const BodyPart& part);

  // Follows `children` from a part; a path back to the part itself would never end at run time.
  void CheckCycle(const BodyPart& part);

  // Knocking a part off deactivates everything under it: a part down there goes too, and unless
  // the upper part hides it through its children the runner's health never hears of that loss.
  void CheckNesting(const BodyPart& part);
  void CheckHealth(const Health& health);

  // ---- The course ----------------------------------------------------------------------------

  void CheckRoad(const Road& road);
  void CheckRecipe(const Level& level);

  // Triggers the race must never step over: a runner is inside them after any step at top speed.
  // `kinds` are the object's (KindsOf).
  void CheckTriggers(const engine::GameObject& o, uint32_t kinds);

  // Builds a template the content holds, checks it with the same motion and remembers what the
  // finish rule needs of it. Each template is built once per run.
  const TemplateFacts* CheckHeld(const engine::Template& tmpl, const engine::GameObject& holder, const char* role);

  // The road's highest walkable point above the lowest ground top: the deepest fall of a race.
  float DeepestDrop() const;

  // ---- The finish ----------------------------------------------------------------------------

  // Where the finish line stands on the last segment, and the road that runs on past it.
  struct FinishSite {
    const engine::BezierPath& path;
    const Road* road;
    const engine::GameObject& named;  // what a fault names: the road, else the segment
    Vec3 line;
    Vec3 across;  // from the line's centre to its right end
    float halfWidth;
    float from;  // the line's distance along the last segment
  };

  void CheckFinish(const Level& level);
  void CheckRunOnLength(const FinishSite& site);
  void CheckFinishSegmentBare(const FinishSite& site);
  std::vector<Vec3> CheckRunOnFloorAndWalls(const FinishSite& site);
  void CheckGroundClearOfRunOn(const FinishSite& site, const std::vector<Vec3>& runOn);
  void CheckMovingObstaclesClearOfLine(const FinishSite& site);

  // ---- Flow, rewards, screens ----------------------------------------------------------------

  void CheckLevelManager(const LevelManager& levels);
  void CheckChestRoom(const ChestPanel& room);
  void CheckChestPrizes(const ChestUI& chest);
  void CheckBurst(const SpreadCollectable& burst);

  RaceMotion motion_;
  std::shared_ptr<Shared> shared_;
  std::optional<float> drop_;
  std::vector<const engine::GameObject*> objects_;
  std::vector<ContentError> errors_;
  std::map<const engine::GameObject*, const BodyPart*> ropePoints_;
  std::map<int32_t, const engine::GameObject*> playerIds_;
  std::map<int, LayerVerdict> layerVerdicts_;
};

}  // namespace contentcheck
}  // namespace game
