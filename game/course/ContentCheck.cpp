/*
 * Checks race content against a set of rules and returns the faults as a list of ContentError,
 * logging each as it is found. The ContentCheck entry points take a tree, a scene, a template or a
 * level, choose the RaceMotion to measure with and hand both to a Checker: Add gathers objects,
 * Run works out the deepest drop, judges each object by its components and tags, and for a level
 * ends with the finish. Templates held by the content are built in a scratch scene and run through
 * a nested Checker; one Shared map per run remembers them.
 */
#include "game/course/ContentCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "game/body/ColorChanger.h"
#include "game/body/Health.h"
#include "game/body/bodyPart.h"
#include "game/course/ContentGeometry.h"
#include "game/course/Level.h"
#include "game/course/Obstacle.h"
#include "game/course/ObstacleMotion.h"
#include "game/course/Road.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/movement/GroundMover.h"
#include "game/movement/WalkerController.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/Coin.h"
#include "game/rewards/Prize.h"
#include "game/rewards/SpreadCollectable.h"
#include "game/runners/RopePos.h"
#include "game/screens/NameTag.h"
#include "game/skins/SkinManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace game {
namespace {

using engine::Vec3;
using namespace contentgeometry;

template <class T>
bool AnyAlive(const std::vector<engine::Ref<T>>& refs) {
  return std::any_of(refs.begin(), refs.end(), [](const engine::Ref<T>& r) { return static_cast<bool>(r); });
}

std::vector<const engine::GameObject*> Subtree(const engine::GameObject& root) {
  std::vector<const engine::GameObject*> out;
  root.VisitSubtree([&out](const engine::GameObject& o) { out.push_back(&o); });
  return out;
}

// CheckHealth casts 0 to 6 to BodyParts, so the enumerators must run from 0 without a gap, and a
// new kind has to be added here and in BodyPartName.
constexpr int kBodyPartKinds = 7;

const char* BodyPartName(BodyParts kind) {
  switch (kind) {
    case BodyParts::rightHand: return "rightHand";
    case BodyParts::leftHand: return "leftHand";
    case BodyParts::rightLeg: return "rightLeg";
    case BodyParts::leftLeg: return "leftLeg";
    case BodyParts::chest: return "chest";
    case BodyParts::torso: return "torso";
    case BodyParts::head: return "head";
  }
  return "unknown";
}

std::string Decimal(float v) {
  // For messages only: the rules compare full floats, so a report can print two equal figures that
  // differ beyond the second decimal. snprintf cuts a figure too long for the buffer and still
  // ends the string.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
  return buffer;
}

// What a template held by the content (an obstacle, a pickup, a prize) shows when built aside.
struct TemplateFacts {
  struct Motion {
    Vec3 offset;  // of the moving object from the template's root
    // How far the part gets from that offset; taken off its distance to the finish line.
    float reach;
  };
  std::vector<Motion> motions;
};

// What the checks of one run share: the templates already built aside.
struct Shared {
  // Keyed by template name. A std::map keeps its elements in place, so the pointers CheckHeld
  // returns stay good while nested checkers add more entries.
  std::map<std::string, TemplateFacts> templates;
};

// Use it in order: Add, SetDeepestDrop if the drop is known, Run once. A nested checker for a held
// template shares the template map but has its own objects, rope points and player ids, so
// duplicates are looked for within one set of added trees.
class Checker {
 public:
  Checker(RaceMotion motion, std::shared_ptr<Shared> shared) : motion_(motion), shared_(std::move(shared)) {}

  // Keeps bare pointers, so the tree must outlive Run. A tree added twice would be reported for
  // sharing its rope points and player ids with itself.
  void Add(const engine::GameObject& root) {
    for (const engine::GameObject* o : Subtree(root)) objects_.push_back(o);
  }
  // The drop the top speed is measured with; worked out from the objects when not given.
  void SetDeepestDrop(float drop) { drop_ = drop; }

  std::vector<ContentError> Run(const Level* assembled = nullptr) {
    // Comes first because CheckTriggers and CheckHeld read drop_ without testing it. The finish
    // comes last: by then CheckRoad has built the obstacle templates, and the finish checks get
    // their motions from the map.
    if (!drop_) drop_ = DeepestDrop();
    for (const engine::GameObject* o : objects_) CheckObject(*o);
    if (assembled) CheckFinish(*assembled);
    // Run is meant for one call: the list leaves with the caller, while rope points and player ids
    // stay recorded and would count as duplicates in a second pass.
    return std::move(errors_);
  }

  const std::vector<ContentError>& Errors() const { return errors_; }

 private:
  void Report(ContentRule rule, const engine::GameObject& object, std::string message) {
    // The path is stored as text, so a finding outlives the object it names, as it must for
    // objects in a scratch scene. The log line is written here, before CheckHeld adds the
    // template's holder to the message.
    ContentError e{rule, ContentCheck::ObjectPath(object), std::move(message)};
    engine::LogError("content error ({}) at '{}': {}", ContentRuleName(rule), e.object, e.message);
    errors_.push_back(std::move(e));
  }

  // Goes through the component types one by one; an object with several components of a type has
  // each of them checked. CheckTriggers is called for all objects, as it goes by tag as well as by
  // component.
  void CheckObject(const engine::GameObject& o) {
    for (const bodyPart* part : o.GetComponents<bodyPart>()) {
      CheckRopePoint(*part);
      CheckBodyPartColliders(*part);
      CheckCycle(*part);
      CheckNesting(*part);
    }
    for (const Health* health : o.GetComponents<Health>()) CheckHealth(*health);
    for (const ColorChanger* colors : o.GetComponents<ColorChanger>())
      if (colors->colors.size() < 2)
        Report(ContentRule::Palette, o,
               std::to_string(colors->colors.size()) + " colour(s) in the runner's palette; it needs at least two");
    for (const Obstacle* obstacle : o.GetComponents<Obstacle>())
      if (!AnyAlive(obstacle->obstacles)) Report(ContentRule::ObstacleVariants, o, "the obstacle has no variant to show");
    for (const Road* road : o.GetComponents<Road>()) CheckRoad(*road);
    if (o.CompareTag("Road") && !o.GetComponents<engine::Collider>().empty() && !o.GetComponentInParent<Road>())
      Report(ContentRule::RoadCollider, o, "a collider tagged Road with no Road on its object or above it");
    CheckTriggers(o);
    for (const Level* level : o.GetComponents<Level>()) CheckRecipe(*level);
    for (const LevelManager* levels : o.GetComponents<LevelManager>()) CheckLevelManager(*levels);
    for (const ChestPanel* room : o.GetComponents<ChestPanel>()) CheckChestRoom(*room);
    for (const ChestUI* chest : o.GetComponents<ChestUI>()) CheckChestPrizes(*chest);
    for (const Prize* prize : o.GetComponents<Prize>())
      if (prize->minRange > prize->maxRange)
        Report(ContentRule::PrizeRange, o,
               "minRange " + std::to_string(prize->minRange) + " is above maxRange " + std::to_string(prize->maxRange));
    for (const SpreadCollectable* burst : o.GetComponents<SpreadCollectable>()) CheckBurst(*burst);
    for (const NameTag* tag : o.GetComponents<NameTag>())
      if (tag->flag.size() < 3)
        Report(ContentRule::NameTags, o, std::to_string(tag->flag.size()) + " flag(s) to draw from; a name tag needs at least three");
    for (const GameManager* gm : o.GetComponents<GameManager>())
      if (gm->NickName.empty()) Report(ContentRule::NameTags, o, "no nickname for the rivals' name tags");
    for (const SkinManager* skins : o.GetComponents<SkinManager>())
      if (skins->skins.empty()) Report(ContentRule::Skins, o, "the skin manager has no skin");
  }

  // ---- Runners -------------------------------------------------------------------------------

  void CheckRopePoint(const bodyPart& part) {
    // Each test relies on the one before, and the first fault ends the check. A point is entered
    // in ropePoints_ only after it has passed them all, so a faulty point is not reported again as
    // shared.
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
    // emplace leaves an existing entry alone, so if three parts share a point, the second and the
    // third both name the first.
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

    // The layer is judged both ways: the first loop lists layers it meets but should not, the
    // second the two it should meet but does not.
    const int layer = o.Layer();
    const int obstacle = engine::Physics::LayerNameToIndex(kObstacleLayer);
    const int addRope = engine::Physics::LayerNameToIndex(kAddRopeLayer);
    std::string wrong;
    for (int other = 0; other < engine::Physics::kLayerCount; ++other) {
      // A negative index for either name matches no layer in this loop; it is reported further
      // down, where index < 0 is tested before LayersCollide is asked.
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

  // The parts reachable from a part through `children`, the part itself excluded unless a path
  // leads back to it.
  static std::set<const bodyPart*> Reachable(const bodyPart& part) {
    // A depth-first walk with its own stack. The start is not put into seen beforehand, so with A
    // listing B and B listing A the result is B and A, while A listing only B gives just B.
    std::set<const bodyPart*> seen;
    std::vector<const bodyPart*> stack;
    for (const auto& c : part.children) stack.push_back(c.Get());
    while (!stack.empty()) {
      const bodyPart* p = stack.back();
      stack.pop_back();
      // insert doubles as the visited test, which ends the walk on a ring of parts; dead
      // references are dropped here as well.
      if (!p || !seen.insert(p).second) continue;
      for (const auto& c : p->children) stack.push_back(c.Get());
    }
    return seen;
  }

  // Follows `children` from a part; a path back to the part itself would never end at run time.
  void CheckCycle(const bodyPart& part) {
    // Reported for each part on the ring, not for one that merely leads into it: if A lists B, and
    // B and C list each other, B and C are named and A is not.
    if (Reachable(part).count(&part))
      Report(ContentRule::BodyPartCycle, part.GetGameObject(), "the body part's children lead back to itself");
  }

  // Knocking a part off deactivates everything under it: a part down there goes too, and unless
  // the upper part hides it through its children the runner's health never hears of that loss.
  void CheckNesting(const bodyPart& part) {
    // Climbs to the top, so a part nested two deep is judged against both holders. Being listed
    // indirectly is enough: if the upper part lists a second one and that one lists this part, it
    // passes.
    for (const engine::GameObject* up = part.GetGameObject().Parent(); up; up = up->Parent())
      for (const bodyPart* holder : up->GetComponents<bodyPart>())
        if (!Reachable(*holder).count(&part))
          Report(ContentRule::NestedPart, part.GetGameObject(),
                 "the body part lies inside body part '" + ContentCheck::ObjectPath(holder->GetGameObject()) +
                     "' but is not among its children: losing that part would take this one without a word");
  }

  void CheckHealth(const Health& health) {
    const engine::GameObject& o = health.GetGameObject();
    if (!AnyAlive(health.bodyParts)) {
      Report(ContentRule::HealthParts, o, "the runner's Health has no body parts");
    } else {
      // A count of seven is not enough: two heads and no torso also make seven, and come out as
      // head x2 and torso x0. The total still matters, as it catches a part whose kind lies
      // outside the seven.
      std::map<BodyParts, int> kinds;
      int count = 0;
      for (const auto& ref : health.bodyParts)
        if (const bodyPart* p = ref.Get()) {
          ++kinds[p->bodyParts];
          ++count;
        }
      std::string wrong;
      for (int k = 0; k < kBodyPartKinds; ++k) {
        const int n = kinds.count(static_cast<BodyParts>(k)) ? kinds[static_cast<BodyParts>(k)] : 0;
        if (n != 1) wrong += (wrong.empty() ? "" : ", ") + std::string(BodyPartName(static_cast<BodyParts>(k))) + " x" + std::to_string(n);
      }
      if (count != kBodyPartKinds || !wrong.empty())
        Report(ContentRule::BodyKinds, o,
               "the body has " + std::to_string(count) + " part(s)" + (wrong.empty() ? "" : " (" + wrong + ")") +
                   "; it needs seven, one of each kind");
    }
    // Zero is reported and not entered in the map, so two runners with 0 get this finding each and
    // not the one about a shared id.
    if (health.playerId == 0) {
      Report(ContentRule::PlayerId, o, "playerId 0: a fresh obstacle never hurts this runner");
      return;
    }
    // The first runner seen keeps the id; later ones with the same id are reported against it.
    const auto [it, fresh] = playerIds_.emplace(health.playerId, &o);
    if (!fresh)
      Report(ContentRule::PlayerId, o,
             "playerId " + std::to_string(health.playerId) + " is also the id of '" + ContentCheck::ObjectPath(*it->second) +
                 "'");
  }

  // ---- The course ----------------------------------------------------------------------------

  void CheckRoad(const Road& road) {
    const engine::GameObject& o = road.GetGameObject();
    // Only the first two points are looked at, and both must be alive. The short-circuit keeps a
    // list of one from being indexed at 1.
    if (road.hasObstacle && (road.instPositions.size() < 2 || !road.instPositions[0] || !road.instPositions[1]))
      Report(ContentRule::PlacementPoints, o, "the segment may carry an obstacle but has fewer than two placement points");
    if (!road.hasObstacle) return;
    CheckHeld(road.obstacle, o, "obstacle");
    CheckHeld(road.candy, o, "pickup");
  }

  void CheckRecipe(const Level& level) {
    const engine::GameObject& o = level.GetGameObject();
    if (level.roadNames.empty()) Report(ContentRule::RecipeName, o, "the recipe is empty: the level places its last segment alone");
    // The name in the last slot is not looked up, so a recipe of a single name runs no lookup at
    // all: 0 + 1 < 1 is false at once.
    for (size_t slot = 0; slot + 1 < level.roadNames.size(); ++slot) {
      const std::string& name = level.roadNames[slot];
      const bool found = std::any_of(level.listRoad.begin(), level.listRoad.end(),
                                     [&](const RoadTemplate& t) { return t.myName == name && t.segment; });
      if (!found)
        Report(ContentRule::RecipeName, o, "recipe slot " + std::to_string(slot) + " names '" + name + "', which no segment template carries");
    }
    if (!level.lastPath.segment) Report(ContentRule::RecipeName, o, "the level has no last segment (lastPath) to finish on");
    if (!level.finishLine) Report(ContentRule::RecipeName, o, "the level has no finish line");
  }

  // Triggers the race must never step over: a runner is inside them after any step at top speed.
  void CheckTriggers(const engine::GameObject& o) {
    // A runner is measured by its capsule and a body part by its collider, so the two groups need
    // different thicknesses; an object in both counts as met by the runner.
    const bool metByRunner = o.CompareTag("Finish") || o.CompareTag("Ground") || o.GetComponent<Coin>();
    const bool metByParts = o.CompareTag("Obstacle") || o.CompareTag("AddRope");
    if (!metByRunner && !metByParts) return;
    const float body = metByRunner ? motion_.runnerThickness : motion_.partThickness;
    const float needed = motion_.NeededThickness(*drop_, body);
    for (const engine::Collider* c : o.GetComponents<engine::Collider>()) {
      if (!c->IsTrigger()) continue;
      const float thickness = Thickness(*c);
      if (thickness <= needed)
        Report(ContentRule::TriggerThickness, o,
               "the trigger is " + Decimal(thickness) + " thick; at " + Decimal(motion_.TopSpeed(*drop_)) +
                   " units/s (falls of " + Decimal(*drop_) + " included) a step and a " + (metByRunner ? "runner" : "body part") +
                   " need more than " + Decimal(needed));
    }
  }

  // Builds a template the content holds, checks it with the same motion and remembers what the
  // finish rule needs of it. Each template is built once per run.
  const TemplateFacts* CheckHeld(const engine::Template& tmpl, const engine::GameObject& holder, const char* role) {
    // An empty template is passed over without a finding, so callers can hand in fields such as
    // candy as they are.
    if (!tmpl) return nullptr;
    const auto known = shared_->templates.find(tmpl.name);
    if (known != shared_->templates.end()) return &known->second;
    TemplateFacts facts;
    engine::Scene scratch(engine::Engine::Get(), "content check", -1);
    {
      engine::Scene::ConstructionScope scope(scratch);
      engine::GameObject* root = scratch.CreateObject(tmpl.name);
      tmpl.build(*root);
      Checker inner(motion_, shared_);
      inner.Add(*root);
      // The drop is handed down because the template's objects do not include the course around
      // its holder.
      inner.SetDeepestDrop(*drop_);
      // Findings come back with paths inside the template; the suffix tells which object holds it.
      // Templates held deeper collect one suffix per level, the innermost first.
      for (ContentError& e : inner.Run()) {
        e.message += " (the " + std::string(role) + " template of '" + ContentCheck::ObjectPath(holder) + "')";
        errors_.push_back(std::move(e));
      }
      // Motions are read before the copy is destroyed. World positions stand in for offsets, which
      // needs the root to be at the origin.
      for (const engine::GameObject* o : Subtree(*root))
        for (const ObstacleMotion* m : o->GetComponents<ObstacleMotion>())
          facts.motions.push_back({o->GetTransform().Position(), m->Reach()});
      scratch.Destroy(root);
    }
    return &(shared_->templates[tmpl.name] = std::move(facts));
  }

  // The road's highest walkable point above the lowest ground top: the deepest fall of a race.
  float DeepestDrop() const {
    // Only mesh colliders count for the road's height and only other kinds for the ground's. The
    // drop runs from the highest vertex to the lowest ground top, even if the two are far apart,
    // so it errs on the deep side.
    float highest = -INFINITY, ground = INFINITY;
    for (const engine::GameObject* o : objects_) {
      if (o->CompareTag("Road"))
        for (const engine::MeshCollider* m : o->GetComponents<engine::MeshCollider>())
          for (const Vec3& p : m->Positions()) highest = std::max(highest, o->GetTransform().TransformPoint(p + m->Center()).y);
      if (o->CompareTag("Ground"))
        for (const engine::Collider* c : o->GetComponents<engine::Collider>())
          if (c->Kind() != engine::ColliderKind::Mesh) ground = std::min(ground, AabbOf(ObbOf(*c)).max.y);
    }
    if (!std::isfinite(highest) || !std::isfinite(ground)) return 0.0f;
    return std::max(0.0f, highest - ground);
  }

  // ---- The finish ----------------------------------------------------------------------------

  // Where the finish line stands on the last segment, and the road that runs on past it.
  struct FinishSite {
    // Borrowed from the live scene: a FinishSite is built and used up within one CheckFinish call.
    const engine::BezierPath& path;
    // Null when no Road stands on the segment's object or above it.
    const Road* road;
    const engine::GameObject& named;  // what a fault names: the road, else the segment
    Vec3 line;
    Vec3 across;  // from the line's centre to its right end
    float halfWidth;
    float from;  // the line's distance along the last segment
  };

  void CheckFinish(const Level& level) {
    if (level.createdRoads.empty()) return;
    const engine::BezierPath* path = level.createdRoads.back().Get();
    if (!path) return;
    const engine::GameObject& segment = path->GetGameObject();
    const Road* road = segment.GetComponentInParent<Road>();
    const engine::GameObject& named = road ? road->GetGameObject() : segment;
    // The line is taken to stand at the segment's own origin; the object tagged Finish lends only
    // its width.
    const Vec3 line = segment.GetTransform().Position();
    const engine::Quat lineRotation = segment.GetTransform().Rotation();
    float halfWidth = 4.0f;
    for (const engine::GameObject* o : objects_)
      if (o->CompareTag("Finish"))
        if (const auto* box = o->GetComponent<engine::BoxCollider>())
          halfWidth = 0.5f * box->Size().x * std::abs(o->GetTransform().LossyScale().x);
    const FinishSite site{*path, road, named, line, lineRotation * Vec3(1, 0, 0) * halfWidth, halfWidth,
                          path->GetClosestDistanceAlongPath(line)};

    CheckRunOnLength(site);
    CheckFinishSegmentBare(site);
    const std::vector<Vec3> runOn = CheckRunOnFloorAndWalls(site);
    CheckGroundClearOfRunOn(site, runOn);
    CheckMovingObstaclesClearOfLine(site);
  }

  // From the line to the end of the last segment, runners slow to a stop.
  void CheckRunOnLength(const FinishSite& site) {
    const float runOn = site.path.Length() - site.from;
    if (runOn < kFinishRunOn)
      Report(ContentRule::Finish, site.named,
             "the road runs on " + Decimal(runOn) + " past the finish line; it needs at least " + Decimal(kFinishRunOn));
  }

  // Nothing on the finish segment hits or feeds a runner stopped past the line.
  void CheckFinishSegmentBare(const FinishSite& site) {
    // The segment's own object is left out of the tag test; its hasObstacle flag is judged below.
    for (const engine::GameObject* o : Subtree(site.named))
      if (o != &site.named && (o->CompareTag("Obstacle") || o->CompareTag("AddRope") || o->GetComponent<Obstacle>()))
        Report(ContentRule::Finish, *o, "the finish segment carries an obstacle or a pickup");
    if (site.road && site.road->hasObstacle)
      Report(ContentRule::Finish, site.named,
             "the finish segment may carry an obstacle (hasObstacle): runners stopped past the line would be hit");
  }

  // Every unit past the line has a floor under it and a wall on either side; returns the points
  // it looked at.
  std::vector<Vec3> CheckRunOnFloorAndWalls(const FinishSite& site) {
    std::vector<const engine::MeshCollider*> surfaces;
    std::vector<Obb> solids;
    for (const engine::GameObject* o : Subtree(site.named)) {
      for (const engine::MeshCollider* m : o->GetComponents<engine::MeshCollider>()) surfaces.push_back(m);
      // A wall has to be a solid of a simple shape: triggers do not stop a runner, and meshes are
      // looked at as floor.
      for (const engine::Collider* c : o->GetComponents<engine::Collider>())
        if (!c->IsTrigger() && c->Kind() != engine::ColliderKind::Mesh) solids.push_back(ObbOf(*c));
    }
    const engine::BezierPath& path = site.path;
    std::vector<Vec3> samples;
    bool gap = false, leftOpen = false, rightOpen = false;
    // The first sample is half a unit past the line and the last stays more than a quarter short
    // of the end: from 10 to a length of 13 that is 10.5, 11.5 and 12.5.
    for (float d = site.from + 0.5f; d < path.Length() - 0.25f; d += 1.0f) {
      const Vec3 p = path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop);
      const engine::Quat r = path.GetRotationAtDistance(d, engine::EndOfPathInstruction::Stop);
      samples.push_back(p);
      const Vec3 up = r * Vec3(0, 1, 0), right = r * Vec3(1, 0, 0);
      // Starting 1 above the path and looking 2 down finds a floor up to 1 above or below the path
      // point. Both are taken along the path's own up direction, so slopes and banks are followed.
      const Vec3 above = p + up * 1.0f;
      bool floor = false;
      for (const engine::MeshCollider* m : surfaces) {
        const engine::Transform& t = m->GetTransform();
        const auto& positions = m->Positions();
        const auto& indices = m->Indices();
        for (size_t i = 0; i + 2 < indices.size() && !floor; i += 3)
          floor = RayHitsTriangle(above, -up, 2.0f, t.TransformPoint(positions[indices[i]] + m->Center()),
                                  t.TransformPoint(positions[indices[i + 1]] + m->Center()),
                                  t.TransformPoint(positions[indices[i + 2]] + m->Center()));
        if (floor) break;
      }
      gap |= !floor;
      const auto walled = [&](Vec3 side) {
        // The reach goes 4 beyond the line's half width: 8 from the path for the default of 4.
        return std::any_of(solids.begin(), solids.end(), [&](const Obb& b) { return RayHitsObb(above, side, site.halfWidth + 4.0f, b); });
      };
      leftOpen |= !walled(-right);
      rightOpen |= !walled(right);
    }
    if (gap) Report(ContentRule::Finish, site.named, "the road past the finish line has a gap");
    if (leftOpen || rightOpen)
      Report(ContentRule::Finish, site.named,
             std::string("the road past the finish line has no wall on its ") + (leftOpen && rightOpen ? "left and right" : leftOpen ? "left" : "right") +
                 " all the way: a runner running on could fall to the ground");
    return samples;
  }

  // The ground, where a runner loses, stays away from the road past the line.
  void CheckGroundClearOfRunOn(const FinishSite& site, const std::vector<Vec3>& runOn) {
    for (const engine::GameObject* o : objects_) {
      if (!o->CompareTag("Ground")) continue;
      for (const engine::Collider* c : o->GetComponents<engine::Collider>()) {
        const engine::Bounds b = AabbOf(ObbOf(*c));
        // Strictly closer: ground exactly at the reach passes. The bounds of a turned box are
        // larger than the box, so the test errs towards reporting.
        const bool near = std::any_of(runOn.begin(), runOn.end(), [&](Vec3 p) { return DistanceToBounds(p, b) < kFinishGroundReach; });
        if (near)
          Report(ContentRule::Finish, *o,
                 "the ground comes within " + Decimal(kFinishGroundReach) + " of the road past the finish line ('" +
                     ContentCheck::ObjectPath(site.named) + "'): a runner running on would lose there");
      }
    }
  }

  // Moving obstacles anywhere on the road, measured from every placement point they may get.
  void CheckMovingObstaclesClearOfLine(const FinishSite& site) {
    for (const engine::GameObject* o : objects_)
      for (const Road* other : o->GetComponents<Road>()) {
        if (!other->hasObstacle || !other->obstacle) continue;
        // CheckRoad has already built this template during the object pass, so this is a lookup
        // and adds no second finding.
        const TemplateFacts* facts = CheckHeld(other->obstacle, *o, "obstacle");
        if (!facts) continue;
        for (const auto& point : other->instPositions) {
          const engine::GameObject* at = point.Get();
          if (!at) continue;
          // The closest any variant's moving part comes.
          float clearance = INFINITY;
          for (const TemplateFacts::Motion& m : facts->motions) {
            // The offset turns with the placement point: at a point turned a quarter about y, a
            // part 3 ahead of the root ends up 3 to the side.
            const Vec3 centre = at->GetTransform().Position() + at->GetTransform().Rotation() * m.offset;
            // The reach is taken off, so the figure is what is left at the part's closest.
            // Distance 7 and reach 5 leave 2; an obstacle with no moving parts stays at infinity
            // and passes.
            clearance = std::min(clearance, DistanceToSegment(centre, site.line - site.across, site.line + site.across) - m.reach);
          }
          if (clearance < kFinishObstacleClearance)
            Report(ContentRule::Finish, *at,
                   "a moving obstacle placed here comes within " + Decimal(std::max(clearance, 0.0f)) +
                       " of the finish line; it must keep " + Decimal(kFinishObstacleClearance) + " away");
        }
      }
  }

  // ---- Flow, rewards, screens ----------------------------------------------------------------

  void CheckLevelManager(const LevelManager& levels) {
    const engine::GameObject& o = levels.GetGameObject();
    if (levels.hasBonusLevel && levels.bonusLevels.empty())
      Report(ContentRule::BonusLevels, o, "bonus levels are on but there is no bonus level");
    // A signed count, so that count - 2 may go below zero. For four levels the limit is 2, which
    // leaves 4 - 2 = 2 levels to choose from.
    const int count = static_cast<int>(levels.levels.size());
    // With two levels or more, the levels repeated at random must leave two to choose from; a
    // single level has no choice to give.
    if (levels.randomIndex < 0 || (count >= 2 && levels.randomIndex > count - 2))
      Report(ContentRule::RandomIndex, o,
             "randomIndex " + std::to_string(levels.randomIndex) + " with " + std::to_string(count) +
                 " levels; it must lie in 0 to " + std::to_string(std::max(count - 2, 0)));
  }

  void CheckChestRoom(const ChestPanel& room) {
    const engine::GameObject& o = room.GetGameObject();
    // The empty room is named apart because 0 % 3 is 0 and would pass.
    if (room.chests.empty() || room.chests.size() % 3 != 0)
      Report(ContentRule::Chests, o, std::to_string(room.chests.size()) + " chest(s); the room needs a multiple of three");
    if (room.keys.size() < 3) Report(ContentRule::Chests, o, std::to_string(room.keys.size()) + " key(s); the room needs at least three");
    // The room says whether best prizes are hidden, so the test sits here and not in
    // CheckChestPrizes. Dead chest references are skipped.
    if (room.bestPrizeCount >= 1)
      for (const auto& ref : room.chests)
        if (const ChestUI* chest = ref.Get())
          if (std::none_of(chest->prizes.begin(), chest->prizes.end(), [](const ChestUI::PrizePiece& p) { return p.type == PrizeType::Best && p.prefab; }))
            Report(ContentRule::ChestPrizes, chest->GetGameObject(), "no Best prize while the room hides best prizes");
  }

  void CheckChestPrizes(const ChestUI& chest) {
    const engine::GameObject& o = chest.GetGameObject();
    if (std::none_of(chest.prizes.begin(), chest.prizes.end(), [](const ChestUI::PrizePiece& p) { return p.type == PrizeType::Normal && p.prefab; }))
      Report(ContentRule::ChestPrizes, o, "the chest has no Normal prize");
    for (const ChestUI::PrizePiece& p : chest.prizes) CheckHeld(p.prefab, o, "prize");
  }

  void CheckBurst(const SpreadCollectable& burst) {
    const engine::GameObject& o = burst.GetGameObject();
    if (burst.spawnCount < 0) Report(ContentRule::SpawnCount, o, "spawnCount " + std::to_string(burst.spawnCount) + " is negative");
    if (const engine::GameObject* target = burst.targetObject.Get()) {
      const auto* animator = target->GetComponent<engine::Animator>();
      if (!animator || !animator->HasState("CollectableScale"))
        Report(ContentRule::CoinTarget, o,
               "its target '" + ContentCheck::ObjectPath(*target) + "' has no animator with a \"CollectableScale\" state");
    }
  }

  RaceMotion motion_;
  std::shared_ptr<Shared> shared_;
  // Empty until SetDeepestDrop or the start of Run.
  std::optional<float> drop_;
  std::vector<const engine::GameObject*> objects_;
  std::vector<ContentError> errors_;
  // From a rope point to the first part that claimed it.
  std::map<const engine::GameObject*, const bodyPart*> ropePoints_;
  // From a player id to the first runner seen with it; 0 is not entered.
  std::map<int32_t, const engine::GameObject*> playerIds_;
};

}  // namespace

float RaceMotion::TopSpeed(float deepestDrop) const {
  // A fall of height h begun at speed v ends at sqrt(v * v + 2 * g * h); here h is the drop plus
  // jumpSpeed * jumpDuration for the rise. With jumpSpeed 10, gravity 20, jumpDuration 0.5 and a
  // drop of 10: 100 + 40 * 15 = 700, about 26.5. With no drop it is 300, about 17.3, and the floor
  // of 25 applies.
  const float fall = jumpSpeed * jumpSpeed + 2.0f * gravity * (std::max(deepestDrop, 0.0f) + jumpSpeed * jumpDuration);
  return std::max(25.0f, std::sqrt(std::max(fall, 0.0f)));
}

float RaceMotion::NeededThickness(float deepestDrop, float thickness) const {
  // Travel in one fixed step plus the body. Were the step 0.02 s, 30 units/s and a body of 0.5
  // would ask for 0.6 + 0.5 = 1.1.
  return TopSpeed(deepestDrop) * static_cast<float>(engine::Time::kFixedStep) + thickness;
}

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
    case ContentRule::RecipeName: return "recipe name";
    case ContentRule::NestedPart: return "nested part";
    case ContentRule::BodyKinds: return "body kinds";
    case ContentRule::TriggerThickness: return "trigger thickness";
    case ContentRule::BonusLevels: return "bonus levels";
    case ContentRule::RandomIndex: return "random index";
    case ContentRule::Chests: return "chests";
    case ContentRule::ChestPrizes: return "chest prizes";
    case ContentRule::PrizeRange: return "prize range";
    case ContentRule::SpawnCount: return "spawn count";
    case ContentRule::CoinTarget: return "coin target";
    case ContentRule::NameTags: return "name tags";
    case ContentRule::Skins: return "skins";
    case ContentRule::Finish: return "finish";
  }
  return "unknown";
}

std::string ContentCheck::ObjectPath(const engine::GameObject& object) {
  std::string path = object.Name();
  // Each parent is put in front, so a Wall under Road under Level reads Level/Road/Wall. Siblings
  // of one name share a path.
  for (const engine::GameObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

RaceMotion ContentCheck::MotionOf(const engine::Scene& scene) {
  // Fields stay at RaceMotion's defaults where the scene has nothing to measure: without a walker
  // the jump values, without a ground mover the runner, without a collider on a body part the
  // part.
  RaceMotion m;
  bool walkers = false, runners = false, parts = false;
  float partThickness = INFINITY, runnerThickness = INFINITY;
  for (const engine::GameObject* o : scene.PreOrder()) {
    if (o->IsMarkedForDestroy()) continue;
    for (const WalkerController* w : o->GetComponents<WalkerController>()) {
      // The defaults are cleared once, at the first walker, or they would win over smaller scene
      // values. The maxima are taken one by one: walkers with speed 8, gravity 30 and speed 10,
      // gravity 20 give 10 and 30, a pair neither walker has.
      if (!walkers) m.jumpSpeed = m.gravity = m.jumpDuration = 0.0f;
      walkers = true;
      m.jumpSpeed = std::max(m.jumpSpeed, w->jumpSpeed);
      m.gravity = std::max(m.gravity, w->gravity);
      m.jumpDuration = std::max(m.jumpDuration, w->jumpDuration);
    }
    // A runner's capsule: the ground mover sizes it on its first frame.
    if (const GroundMover* mover = o->GetComponent<GroundMover>()) {
      runners = true;
      runnerThickness = std::min(runnerThickness, mover->colliderThickness);
    }
    for (const bodyPart* p : o->GetComponents<bodyPart>())
      for (const engine::Collider* c : p->GetGameObject().GetComponents<engine::Collider>()) {
        parts = true;
        partThickness = std::min(partThickness, Thickness(*c));
      }
  }
  if (runners) m.runnerThickness = runnerThickness;
  if (parts) m.partThickness = partThickness;
  return m;
}

std::vector<ContentError> ContentCheck::CheckTree(const engine::GameObject& root) { return CheckTree(root, RaceMotion{}); }

std::vector<ContentError> ContentCheck::CheckTree(const engine::GameObject& root, const RaceMotion& motion) {
  // The map of built templates lives for this call only, so a template changed between two checks
  // is built afresh.
  Checker checker(motion, std::make_shared<Shared>());
  checker.Add(root);
  return checker.Run();
}

std::vector<ContentError> ContentCheck::CheckScene(const engine::Scene& scene) { return CheckScene(scene, nullptr); }

std::vector<ContentError> ContentCheck::CheckScene(const engine::Scene& scene, const engine::GameObject* except) {
  // The motion is measured on the whole scene, the excepted root included; only the object checks
  // leave it out.
  Checker checker(MotionOf(scene), std::make_shared<Shared>());
  for (const engine::GameObject* root : scene.Roots())
    if (root != except) checker.Add(*root);
  return checker.Run();
}

std::vector<ContentError> ContentCheck::CheckTemplate(const engine::Template& tmpl) { return CheckTemplate(tmpl, RaceMotion{}); }

std::vector<ContentError> ContentCheck::CheckTemplate(const engine::Template& tmpl, const RaceMotion& motion) {
  // Built inside a construction scope and destroyed before the scope closes, the copy never
  // gets a callback: checking draws no random number and starts nothing.
  engine::Scene scratch(engine::Engine::Get(), "content check", -1);
  std::vector<ContentError> errors;
  {
    engine::Scene::ConstructionScope scope(scratch);
    engine::GameObject* root = scratch.CreateObject(tmpl.name);
    if (tmpl.build) tmpl.build(*root);
    errors = CheckTree(*root, motion);
    scratch.Destroy(root);
  }
  return errors;
}

std::vector<ContentError> ContentCheck::CheckLevel(const Level& level) { return CheckLevel(level, MotionOf(level.GetScene())); }

std::vector<ContentError> ContentCheck::CheckLevel(const Level& level, const RaceMotion& motion) {
  Checker checker(motion, std::make_shared<Shared>());
  checker.Add(level.GetGameObject());
  // The finish line stands as a root of its own where the last segment begins.
  for (const engine::GameObject* root : level.GetScene().Roots())
    if (root != &level.GetGameObject() && !root->IsMarkedForDestroy() && level.finishLine && root->Name() == level.finishLine.name)
      checker.Add(*root);
  // Passing the level switches on the finish checks, which CheckTree and CheckScene do not run.
  return checker.Run(&level);
}

std::vector<ContentError> ContentCheck::CheckLevelTemplate(const engine::Template& tmpl, const RaceMotion& motion) {
  engine::Scene scratch(engine::Engine::Get(), "content check", -1);
  std::vector<ContentError> errors;
  {
    engine::Scene::ConstructionScope scope(scratch);
    engine::GameObject* root = scratch.CreateObject(tmpl.name);
    if (tmpl.build) tmpl.build(*root);
    if (Level* level = root->GetComponent<Level>()) {
      // The road must be assembled before CheckLevel, as the finish checks start from the last
      // created segment.
      level->CreateRoad();
      errors = CheckLevel(*level, motion);
    } else {
      errors = CheckTree(*root, motion);
    }
    // Everything the assembly made, the finish line among it, goes before the scope closes.
    const std::vector<engine::GameObject*> roots = scratch.Roots();
    // Walks a copy of the root list, because destroying objects may change the scene's own.
    for (engine::GameObject* r : roots) scratch.Destroy(r);
  }
  return errors;
}

}  // namespace game
