#include "game/course/ContentCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/body/ColorChanger.h"
#include "game/body/Health.h"
#include "game/body/bodyPart.h"
#include "game/course/Obstacle.h"
#include "game/course/Road.h"
#include "game/runners/RopePos.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {
namespace {

template <class T>
bool AnyAlive(const std::vector<engine::Ref<T>>& refs) {
  return std::any_of(refs.begin(), refs.end(), [](const engine::Ref<T>& r) { return static_cast<bool>(r); });
}

class Checker {
 public:
  void Add(const engine::GameObject& root) {
    std::vector<const engine::GameObject*> stack{&root};
    while (!stack.empty()) {
      const engine::GameObject* o = stack.back();
      stack.pop_back();
      objects_.push_back(o);
      const auto& children = o->Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }

  std::vector<ContentError> Run() {
    for (const engine::GameObject* o : objects_) {
      for (const bodyPart* part : o->GetComponents<bodyPart>()) {
        CheckRopePoint(*part);
        CheckBodyPartColliders(*part);
        CheckCycle(*part);
      }
      for (const Health* health : o->GetComponents<Health>()) CheckHealth(*health);
      for (const ColorChanger* colors : o->GetComponents<ColorChanger>())
        if (colors->colors.size() < 2)
          Report(ContentRule::Palette, *o,
                 std::to_string(colors->colors.size()) + " colour(s) in the runner's palette; it needs at least two");
      for (const Obstacle* obstacle : o->GetComponents<Obstacle>())
        if (!AnyAlive(obstacle->obstacles)) Report(ContentRule::ObstacleVariants, *o, "the obstacle has no variant to show");
      for (const Road* road : o->GetComponents<Road>())
        if (road->hasObstacle && (road->instPositions.size() < 2 || !road->instPositions[0] || !road->instPositions[1]))
          Report(ContentRule::PlacementPoints, *o,
                 "the segment may carry an obstacle but has fewer than two placement points");
      if (o->CompareTag("Road") && !o->GetComponents<engine::Collider>().empty() && !o->GetComponentInParent<Road>())
        Report(ContentRule::RoadCollider, *o, "a collider tagged Road with no Road on its object or above it");
    }
    return std::move(errors_);
  }

 private:
  void Report(ContentRule rule, const engine::GameObject& object, std::string message) {
    ContentError e{rule, ContentCheck::ObjectPath(object), std::move(message)};
    engine::LogError("content error ({}) at '{}': {}", ContentRuleName(rule), e.object, e.message);
    errors_.push_back(std::move(e));
  }

  void CheckRopePoint(const bodyPart& part) {
    const engine::GameObject& o = part.GetGameObject();
    const engine::GameObject* point = part.ropePos.Get();
    if (!point) {
      Report(ContentRule::RopePoint, o, "the body part has no rope point");
      return;
    }
    if (!point->GetComponent<RopePos>()) {
      Report(ContentRule::RopePoint, o, "its rope point '" + ContentCheck::ObjectPath(*point) + "' has no RopePos");
      return;
    }
    if (const bodyPart* holder = point->GetComponentInParent<bodyPart>()) {
      Report(ContentRule::RopePoint, o,
             "its rope point lies inside body part '" + ContentCheck::ObjectPath(holder->GetGameObject()) +
                 "': hiding that part would stop the strand's release; put rope points directly under the runner");
      return;
    }
    const auto [it, fresh] = ropePoints_.emplace(point, &part);
    if (!fresh)
      Report(ContentRule::RopePoint, o,
             "it shares its rope point with body part '" + ContentCheck::ObjectPath(it->second->GetGameObject()) +
                 "': the first strand would never be let go");
  }

  void CheckBodyPartColliders(const bodyPart& part) {
    const engine::GameObject& o = part.GetGameObject();
    const std::vector<engine::Collider*> colliders = o.GetComponents<engine::Collider>();
    if (colliders.empty()) {
      Report(ContentRule::BodyPartLayer, o, "the body part has no collider");
      return;
    }
    for (const engine::Collider* c : colliders)
      if (!c->IsTrigger()) Report(ContentRule::BodyPartLayer, o, "the body part's collider is solid; body parts are triggers");

    const int layer = o.Layer();
    const int obstacle = engine::Physics::LayerNameToIndex(kObstacleLayer);
    const int addRope = engine::Physics::LayerNameToIndex(kAddRopeLayer);
    std::string wrong;
    for (int other = 0; other < engine::Physics::kLayerCount; ++other) {
      if (other == obstacle || other == addRope || !engine::Physics::LayersCollide(layer, other)) continue;
      const std::string name = engine::Physics::LayerName(other);
      wrong += (wrong.empty() ? "" : ", ") + (name.empty() ? "layer " + std::to_string(other) : "'" + name + "'");
    }
    if (!wrong.empty())
      Report(ContentRule::BodyPartLayer, o,
             "its layer " + std::to_string(layer) + " also meets " + wrong + "; a body part may meet only " +
                 kObstacleLayer + " and " + kAddRopeLayer);
    for (const auto& [index, name] : {std::pair{obstacle, kObstacleLayer}, std::pair{addRope, kAddRopeLayer}})
      if (index < 0 || !engine::Physics::LayersCollide(layer, index))
        Report(ContentRule::BodyPartLayer, o, std::string("its layer does not meet the ") + name + " layer");
  }

  // Follows `children` from a part; a path back to the part itself would never end at run time.
  void CheckCycle(const bodyPart& part) {
    std::set<const bodyPart*> seen;
    std::vector<const bodyPart*> stack;
    for (const auto& c : part.children) stack.push_back(c.Get());
    while (!stack.empty()) {
      const bodyPart* p = stack.back();
      stack.pop_back();
      if (!p) continue;
      if (p == &part) {
        Report(ContentRule::BodyPartCycle, part.GetGameObject(), "the body part's children lead back to itself");
        return;
      }
      if (!seen.insert(p).second) continue;
      for (const auto& c : p->children) stack.push_back(c.Get());
    }
  }

  void CheckHealth(const Health& health) {
    const engine::GameObject& o = health.GetGameObject();
    if (!AnyAlive(health.bodyParts)) Report(ContentRule::HealthParts, o, "the runner's Health has no body parts");
    if (health.playerId == 0) {
      Report(ContentRule::PlayerId, o, "playerId 0: a fresh obstacle never hurts this runner");
      return;
    }
    const auto [it, fresh] = playerIds_.emplace(health.playerId, &o);
    if (!fresh)
      Report(ContentRule::PlayerId, o,
             "playerId " + std::to_string(health.playerId) + " is also the id of '" + ContentCheck::ObjectPath(*it->second) +
                 "'");
  }

  std::vector<const engine::GameObject*> objects_;
  std::vector<ContentError> errors_;
  std::map<const engine::GameObject*, const bodyPart*> ropePoints_;
  std::map<int32_t, const engine::GameObject*> playerIds_;
};

}  // namespace

const char* ContentRuleName(ContentRule rule) {
  switch (rule) {
    case ContentRule::RopePoint: return "rope point";
    case ContentRule::BodyPartLayer: return "body-part layer";
    case ContentRule::RoadCollider: return "road collider";
    case ContentRule::PlayerId: return "player id";
    case ContentRule::ObstacleVariants: return "obstacle variants";
    case ContentRule::PlacementPoints: return "placement points";
    case ContentRule::HealthParts: return "health parts";
    case ContentRule::BodyPartCycle: return "body-part cycle";
    case ContentRule::Palette: return "palette";
  }
  return "unknown";
}

std::string ContentCheck::ObjectPath(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::GameObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

std::vector<ContentError> ContentCheck::CheckTree(const engine::GameObject& root) {
  Checker checker;
  checker.Add(root);
  return checker.Run();
}

std::vector<ContentError> ContentCheck::CheckScene(const engine::Scene& scene) {
  Checker checker;
  for (const engine::GameObject* root : scene.Roots()) checker.Add(*root);
  return checker.Run();
}

std::vector<ContentError> ContentCheck::CheckTemplate(const engine::Template& tmpl) {
  // Built inside a construction scope and destroyed before the scope closes, the copy never
  // gets a callback: checking draws no random number and starts nothing.
  engine::Scene scratch(engine::Engine::Get(), "content check", -1);
  std::vector<ContentError> errors;
  {
    engine::Scene::ConstructionScope scope(scratch);
    engine::GameObject* root = scratch.CreateObject(tmpl.name);
    if (tmpl.build) tmpl.build(*root);
    errors = CheckTree(*root);
    scratch.Destroy(root);
  }
  return errors;
}

}  // namespace game
