#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
struct Template;
}  // namespace engine

namespace game {

// The rules content must keep for the race to work. Each broken rule is one error naming the
// object; checking goes on past it, and the game code itself passes over such an object rather
// than failing on it.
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

class ContentCheck {
 public:
  // Checks an object and everything below it, inactive objects included. Every error is also
  // written to the error log.
  static std::vector<ContentError> CheckTree(const engine::GameObject& root);
  // Every root of a scene as one body of content, so runners' ids are compared across it.
  static std::vector<ContentError> CheckScene(const engine::Scene& scene);
  // Builds a template in a scratch scene without running a single callback, checks it and
  // throws it away.
  static std::vector<ContentError> CheckTemplate(const engine::Template& tmpl);

  // "Root/Child/Grandchild".
  static std::string ObjectPath(const engine::GameObject& object);
};

}  // namespace game
