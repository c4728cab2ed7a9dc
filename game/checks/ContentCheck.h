#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
struct Template;
}  // namespace engine

namespace game {

class Level;

// The rules content must keep for the race to work. Each broken rule is one error naming the
// object (its path starts with the template's or root's name) and the rule; checking goes on
// past it, and the game code itself passes over such an object rather than failing on it.
enum class ContentRule {
  RopePoint,         // a body part without its own rope point with a RopePos, or one inside a part
  BodyPartLayer,     // a body part's collider not a trigger on a layer meeting only Obstacle and AddRope
  RoadCollider,      // a collider tagged "Road" with no Road on itself or above
  PlayerId,          // a runner's playerId 0, or shared with another runner
  ObstacleVariants,  // an Obstacle with no variant to show
  PlacementPoints,   // a Road with hasObstacle and fewer than two placement points
  HealthParts,       // a Health with no body parts
  BodyPartCycle,     // a body part whose children reach itself
  Palette,           // a runner's ColorChanger with fewer than two colours
  RecipeName,        // a level's recipe naming no segment template, or a level without its last segment
  NestedPart,        // a body part inside another part's subtree that the other part's children miss
  BodyKinds,         // a body not of seven parts, one of each kind
  TriggerThickness,  // a trigger the race must not miss thinner than a step at top speed plus a runner
  BonusLevels,       // bonus levels switched on with none to play
  RandomIndex,       // the repeat range leaving fewer than two levels to choose from
  Chests,            // a chest room whose chests are no multiple of three, or with fewer than three keys
  ChestPrizes,       // a chest without a Normal prize, or without a Best one while best prizes are due
  PrizeRange,        // a prize whose minRange is above its maxRange
  SpawnCount,        // a coin burst with a negative spawnCount
  CoinTarget,        // a coin burst's target without its "CollectableScale" state
  NameTags,          // a name tag with fewer than three flags, or no nickname to give
  Skins,             // a skin manager without a skin
  Finish,            // the finish: its run-on, walls, ground, obstacles and pickups
};

const char* ContentRuleName(ContentRule rule);

struct ContentError {
  ContentRule rule;
  std::string object;  // the object's path from its root: "Runner/Body/Head"
  std::string message;
};

// The physics layers body-part colliders may meet, by name.
inline constexpr const char* kObstacleLayer = "Obstacle";
inline constexpr const char* kAddRopeLayer = "AddRope";

// What the trigger-thickness rule measures against: how fast the runners can go, falls
// included, and how thin they are.
struct RaceMotion {
  // The runners' walker settings: the largest of each among them.
  float jumpSpeed = 10.0f;
  float gravity = 30.0f;
  float jumpDuration = 0.2f;
  // Across a runner's capsule (the finish, the ground and coins meet it) and its thinnest body
  // part (obstacles and pickups meet those).
  float runnerThickness = 1.0f;
  float partThickness = 0.2f;

  // max(25, √(jumpSpeed² + 2 · gravity · (deepestDrop + jumpSpeed · jumpDuration))).
  float TopSpeed(float deepestDrop) const;
  // The thickness a trigger met by a body of `thickness` must exceed.
  float NeededThickness(float deepestDrop, float thickness) const;
};

// On a finish segment: how far the road runs on past the line, how far the ground must stay
// from it, and how close a moving obstacle may come to the line.
inline constexpr float kFinishRunOn = 30.0f;
inline constexpr float kFinishGroundReach = 4.0f;
inline constexpr float kFinishObstacleClearance = 3.0f;

class ContentCheck {
 public:
  // Checks an object and everything below it, inactive objects included. Every error is also
  // written to the error log. Templates the objects hold (obstacles, pickups, prizes) are built
  // aside and checked too.
  static std::vector<ContentError> CheckTree(const engine::GameObject& root);
  static std::vector<ContentError> CheckTree(const engine::GameObject& root, const RaceMotion& motion);
  // Every root of a scene as one body of content, so runners' ids are compared across it, with
  // the motion of its own runners.
  static std::vector<ContentError> CheckScene(const engine::Scene& scene);
  // The same without the root `except`: a level about to assemble its road, which CheckLevel
  // checks once its road stands, so that each fault is reported once.
  static std::vector<ContentError> CheckScene(const engine::Scene& scene, const engine::GameObject* except);
  // Builds a template in a scratch scene without running a single callback, checks it and
  // throws it away.
  static std::vector<ContentError> CheckTemplate(const engine::Template& tmpl);
  static std::vector<ContentError> CheckTemplate(const engine::Template& tmpl, const RaceMotion& motion);
  // A level whose road has been assembled: the rules over the level, its segments and its
  // finish line, and the finish rules. The motion is that of the level's scene's runners.
  static std::vector<ContentError> CheckLevel(const Level& level);
  static std::vector<ContentError> CheckLevel(const Level& level, const RaceMotion& motion);
  // Builds a level template in a scratch scene, assembles its road there (no callback runs, no
  // random number is drawn) and checks it as CheckLevel does.
  static std::vector<ContentError> CheckLevelTemplate(const engine::Template& level, const RaceMotion& motion);

  // From now on every level checks itself as it loads: the scene around it before it assembles
  // its road (CheckScene without it), then the level once the road stands (CheckLevel), so
  // each fault is one error per load. Calling it again changes nothing.
  static void CheckLevelsAsTheyLoad();

  // The motion of a scene's runners (the defaults where it has none).
  static RaceMotion MotionOf(const engine::Scene& scene);

  // "Root/Child/Grandchild".
  static std::string ObjectPath(const engine::GameObject& object);
};

}  // namespace game
