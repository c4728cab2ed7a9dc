/*
 * Checks the course: road segments, a level's recipe, trigger thickness, templates held by other
 * objects, and the finish. CheckTriggers and CheckHeld read drop_, so it must hold a value before
 * they run; DeepestDrop works one out from the collected objects. CheckHeld builds a template in a
 * scratch scene, runs a nested Checker on it and keeps the moving parts it found in shared_, where
 * the finish checks pick them up again. CheckFinish gathers what is known of the line into one
 * FinishSite for five checks, and the sample points of the floor and wall check feed the ground
 * check.
 */
#include "game/checks/Checker.h"

#include <array>
#include <cmath>

#include "game/checks/ComponentKinds.h"
#include "game/checks/ContentGeometry.h"
#include "game/course/Level.h"
#include "game/course/Obstacle.h"
#include "game/course/ObstacleMotion.h"
#include "game/course/Road.h"
#include "game/rewards/Coin.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace game::contentcheck {

using namespace contentgeometry;

void Checker::CheckRoad(const Road& road) {
  const engine::GameObject& o = road.GetGameObject();
  // The size is tested before the two elements are read, so a short list is reported instead of
  // indexed past its end.
  if (road.hasObstacle && (road.instPositions.size() < 2 || !road.instPositions[0] || !road.instPositions[1]))
    Report(ContentRule::PlacementPoints, o, "the segment may carry an obstacle but has fewer than two placement points");
  if (!road.hasObstacle) return;
  CheckHeld(road.obstacle, o, "obstacle");
  CheckHeld(road.candy, o, "pickup");
}

void Checker::CheckRecipe(const Level& level) {
  const engine::GameObject& o = level.GetGameObject();
  if (level.roadNames.empty()) Report(ContentRule::RecipeName, o, "the recipe is empty: the level places its last segment alone");
  // The loop stops one slot short: with three names, slots 0 and 1 are looked up and the last is
  // not, since the closing segment comes from lastPath, tested below. Comparing slot + 1 rather
  // than size() - 1 keeps an empty recipe from wrapping around to a huge count.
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

void Checker::CheckTriggers(const engine::GameObject& o, uint32_t kinds) {
  // The kind bit is tested first, so the component lookup for a coin happens only on objects whose
  // bits allow it. An object that fits both groups is measured against the runner.
  const bool metByRunner = o.CompareTag(kFinishTag) || o.CompareTag(kGroundTag) || ((kinds & kCoinKind) && o.GetComponent<Coin>());
  const bool metByParts = o.CompareTag(kObstacleTag) || o.CompareTag(kAddRopeTag);
  if (!metByRunner && !metByParts) return;
  const float body = metByRunner ? motion_.runnerThickness : motion_.partThickness;
  const float needed = motion_.NeededThickness(*drop_, body);
  for (const engine::Collider* c : o.GetComponents<engine::Collider>()) {
    if (!c->IsTrigger()) continue;
    const float thickness = Thickness(*c);
    // Equality fails too: the trigger must be thicker than one step's travel plus the body. If the
    // step covers 0.5 units and the body is 0.25 thick, 0.75 is reported and 0.8 passes. A mesh
    // trigger measures 0 and is reported as well.
    if (thickness <= needed)
      Report(ContentRule::TriggerThickness, o,
             "the trigger is " + Decimal(thickness) + " thick; at " + Decimal(motion_.TopSpeed(*drop_)) +
                 " units/s (falls of " + Decimal(*drop_) + " included) a step and a " + (metByRunner ? "runner" : "body part") +
                 " need more than " + Decimal(needed));
  }
}

const TemplateFacts* Checker::CheckHeld(const engine::Template& tmpl, const engine::GameObject& holder, const char* role) {
  if (!tmpl) return nullptr;
  // A template already built in this run is answered from the map, so its findings are reported
  // once, with the first holder's path.
  const auto known = shared_->templates.find(tmpl.name);
  if (known != shared_->templates.end()) return &known->second;
  TemplateFacts facts;
  engine::Scene scratch(engine::Engine::Get(), "content check", -1);
  {
    engine::Scene::ConstructionScope scope(scratch);
    engine::GameObject* root = scratch.CreateObject(tmpl.name);
    tmpl.build(*root);
    // The nested checker shares the template map but keeps its own objects and findings. It is
    // given this checker's drop, because one worked out from the template's own objects would miss
    // the course around it.
    Checker inner(motion_, shared_);
    inner.Add(*root);
    inner.SetDeepestDrop(*drop_);
    for (ContentError& e : inner.Run()) {
      e.message += " (the " + std::string(role) + " template of '" + ContentCheck::ObjectPath(holder) + "')";
      errors_.push_back(std::move(e));
    }
    // Read while the copy is still alive; only plain values are kept. Position() serves as the
    // offset from the root, which holds as long as the root stands at the origin.
    for (const engine::GameObject* o : Subtree(*root))
      if (KindsOf(*o) & kObstacleMotionKind)
        for (const ObstacleMotion* m : o->GetComponents<ObstacleMotion>())
          facts.motions.push_back({o->GetTransform().Position(), m->Reach()});
    scratch.Destroy(root);
  }
  // Elements of a std::map do not move, so the returned pointer stays valid while further
  // templates are added.
  return &(shared_->templates[tmpl.name] = std::move(facts));
}

float Checker::DeepestDrop() const {
  // The infinities mark that nothing was found: without a road vertex or a ground collider the
  // drop is 0. With the highest vertex at y = 4 and ground tops at -6 and -10, the result is 4 -
  // (-10) = 14, the deeper of the two falls.
  float highest = -INFINITY, ground = INFINITY;
  for (const engine::GameObject* o : objects_) {
    if (o->CompareTag(kRoadTag))
      for (const engine::MeshCollider* m : o->GetComponents<engine::MeshCollider>())
        for (const Vec3& p : m->Positions()) highest = std::max(highest, o->GetTransform().TransformPoint(p + m->Center()).y);
    if (o->CompareTag(kGroundTag))
      for (const engine::Collider* c : o->GetComponents<engine::Collider>())
        if (c->Kind() != engine::ColliderKind::Mesh) ground = std::min(ground, AabbOf(ObbOf(*c)).max.y);
  }
  if (!std::isfinite(highest) || !std::isfinite(ground)) return 0.0f;
  return std::max(0.0f, highest - ground);
}

void Checker::CheckFinish(const Level& level) {
  if (level.createdRoads.empty()) return;
  const engine::BezierPath* path = level.createdRoads.back().Get();
  if (!path) return;
  const engine::GameObject& segment = path->GetGameObject();
  const Road* road = segment.GetComponentInParent<Road>();
  const engine::GameObject& named = road ? road->GetGameObject() : segment;
  const Vec3 line = segment.GetTransform().Position();
  const engine::Quat lineRotation = segment.GetTransform().Rotation();
  // Stands when no object tagged as the finish has a box; if several do, the last one in objects_
  // decides. A box 6 wide under a scale of -1.5 gives 0.5 * 6 * 1.5 = 4.5, the sign dropped
  // because a mirrored object is just as wide.
  float halfWidth = 4.0f;
  for (const engine::GameObject* o : objects_)
    if (o->CompareTag(kFinishTag))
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
void Checker::CheckRunOnLength(const FinishSite& site) {
  const float runOn = site.path.Length() - site.from;
  if (runOn < kFinishRunOn)
    Report(ContentRule::Finish, site.named,
           "the road runs on " + Decimal(runOn) + " past the finish line; it needs at least " + Decimal(kFinishRunOn));
}

// Nothing on the finish segment hits or feeds a runner stopped past the line.
void Checker::CheckFinishSegmentBare(const FinishSite& site) {
  for (const engine::GameObject* o : Subtree(site.named))
    if (o != &site.named && (o->CompareTag(kObstacleTag) || o->CompareTag(kAddRopeTag) || o->GetComponent<Obstacle>()))
      Report(ContentRule::Finish, *o, "the finish segment carries an obstacle or a pickup");
  if (site.road && site.road->hasObstacle)
    Report(ContentRule::Finish, site.named,
           "the finish segment may carry an obstacle (hasObstacle): runners stopped past the line would be hit");
}

// Every unit past the line has a floor under it and a wall on either side; returns the points it
// looked at.
std::vector<Vec3> Checker::CheckRunOnFloorAndWalls(const FinishSite& site) {
  // The floor's triangles in world space, placed once for every point looked at.
  std::vector<std::array<Vec3, 3>> floorTriangles;
  std::vector<Obb> solids;
  for (const engine::GameObject* o : Subtree(site.named)) {
    const uint32_t kinds = KindsOf(*o);
    if (kinds & kMeshColliderKind)
      for (const engine::MeshCollider* m : o->GetComponents<engine::MeshCollider>()) {
        const engine::Transform& t = m->GetTransform();
        const auto& positions = m->Positions();
        const auto& indices = m->Indices();
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
          floorTriangles.push_back({t.TransformPoint(positions[indices[i]] + m->Center()),
                                    t.TransformPoint(positions[indices[i + 1]] + m->Center()),
                                    t.TransformPoint(positions[indices[i + 2]] + m->Center())});
      }
    if (kinds & kColliderKind)
      for (const engine::Collider* c : o->GetComponents<engine::Collider>())
        if (!c->IsTrigger() && c->Kind() != engine::ColliderKind::Mesh) solids.push_back(ObbOf(*c));
  }
  const engine::BezierPath& path = site.path;
  std::vector<Vec3> samples;
  bool gap = false, leftOpen = false, rightOpen = false;
  // Samples stand one unit apart: with the line at 2 and a length of 6, they fall at 2.5, 3.5, 4.5
  // and 5.5. A run-on too short for a sample yields an empty list and no finding here; its length
  // is judged by CheckRunOnLength.
  for (float d = site.from + 0.5f; d < path.Length() - 0.25f; d += 1.0f) {
    const Vec3 p = path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop);
    const engine::Quat r = path.GetRotationAtDistance(d, engine::EndOfPathInstruction::Stop);
    samples.push_back(p);
    const Vec3 up = r * Vec3(0, 1, 0), right = r * Vec3(1, 0, 0);
    // The floor ray starts 1 above the path and reaches 2 down, so it accepts a surface up to 1
    // above or below the path point. The wall rays leave from the same height.
    const Vec3 above = p + up * 1.0f;
    const bool floor = std::any_of(floorTriangles.begin(), floorTriangles.end(), [&](const std::array<Vec3, 3>& tri) {
      return RayHitsTriangle(above, -up, 2.0f, tri[0], tri[1], tri[2]);
    });
    gap |= !floor;
    const auto walled = [&](Vec3 side) {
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
void Checker::CheckGroundClearOfRunOn(const FinishSite& site, const std::vector<Vec3>& runOn) {
  for (const engine::GameObject* o : objects_) {
    if (!o->CompareTag(kGroundTag)) continue;
    for (const engine::Collider* c : o->GetComponents<engine::Collider>()) {
      // The axis-aligned bounds of a turned box are larger than the box, so tilted ground may be
      // reported a little before it truly comes within reach.
      const engine::Bounds b = AabbOf(ObbOf(*c));
      const bool near = std::any_of(runOn.begin(), runOn.end(), [&](Vec3 p) { return DistanceToBounds(p, b) < kFinishGroundReach; });
      if (near)
        Report(ContentRule::Finish, *o,
               "the ground comes within " + Decimal(kFinishGroundReach) + " of the road past the finish line ('" +
                   ContentCheck::ObjectPath(site.named) + "'): a runner running on would lose there");
    }
  }
}

// Moving obstacles anywhere on the road, measured from every placement point they may get.
void Checker::CheckMovingObstaclesClearOfLine(const FinishSite& site) {
  for (const engine::GameObject* o : objects_) {
    if (!(KindsOf(*o) & kRoadKind)) continue;
    for (const Road* other : o->GetComponents<Road>()) {
      if (!other->hasObstacle || !other->obstacle) continue;
      const TemplateFacts* facts = CheckHeld(other->obstacle, *o, "obstacle");
      if (!facts) continue;
      for (const auto& point : other->instPositions) {
        const engine::GameObject* at = point.Get();
        if (!at) continue;
        // The closest any variant's moving part comes.
        float clearance = INFINITY;
        // With no moving part the clearance stays infinite and nothing is reported. A centre 5
        // from the line with a reach of 3 leaves 2; a negative result means the part reaches
        // across the line and is shown as 0.
        for (const TemplateFacts::Motion& m : facts->motions) {
          const Vec3 centre = at->GetTransform().Position() + at->GetTransform().Rotation() * m.offset;
          clearance = std::min(clearance, DistanceToSegment(centre, site.line - site.across, site.line + site.across) - m.reach);
        }
        if (clearance < kFinishObstacleClearance)
          Report(ContentRule::Finish, *at,
                 "a moving obstacle placed here comes within " + Decimal(std::max(clearance, 0.0f)) +
                     " of the finish line; it must keep " + Decimal(kFinishObstacleClearance) + " away");
      }
    }
  }
}

}  // namespace game::contentcheck
