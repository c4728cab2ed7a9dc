/*
 * Checks the runners' bodies in the content and reports each fault through Report, without
 * changing any object. Rope points, colliders, child links and nesting are checked part by part,
 * while kinds and player ids are checked per Health. Duplicates are found through maps that live
 * as long as the Checker, so one instance has to see all the runners that are to be compared. The
 * cycle and nesting rules both rest on Reachable.
 */
#include "game/checks/Checker.h"

#include "game/body/Health.h"
#include "game/body/RopePos.h"
#include "game/body/BodyPart.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game::contentcheck {

// Stops at the first fault, so a point without a RopePos or inside a part is not recorded as taken
// and cannot also be reported as shared.
void Checker::CheckRopePoint(const BodyPart& part) {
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
  if (const BodyPart* holder = point->GetComponentInParent<BodyPart>()) {
    Report(ContentRule::RopePoint, o,
           "its rope point lies inside body part '" + ContentCheck::ObjectPath(holder->GetGameObject()) +
               "': hiding that part would stop the strand's release; put rope points directly under the runner");
    return;
  }
  // emplace keeps the first entry, so the first part claims the point and each later one is
  // reported against it: three parts on one point give two errors.
  const auto [it, fresh] = ropePoints_.emplace(point, &part);
  if (!fresh)
    Report(ContentRule::RopePoint, o,
           "it shares its rope point with body part '" + ContentCheck::ObjectPath(it->second->GetGameObject()) +
               "': the first strand would never be let go");
}

void Checker::CheckBodyPartColliders(const BodyPart& part) {
  const engine::GameObject& o = part.GetGameObject();
  const std::vector<engine::Collider*> colliders = o.GetComponents<engine::Collider>();
  if (colliders.empty()) {
    Report(ContentRule::BodyPartLayer, o, "the body part has no collider");
    return;
  }
  for (const engine::Collider* c : colliders)
    if (!c->IsTrigger()) Report(ContentRule::BodyPartLayer, o, "the body part's collider is solid; body parts are triggers");

  // The verdict is worked out once per layer, but its faults are reported for each part on that
  // layer.
  const LayerVerdict& verdict = LayerVerdictOf(o.Layer());
  if (!verdict.wrong.empty())
    Report(ContentRule::BodyPartLayer, o,
           "its layer " + std::to_string(o.Layer()) + " also meets " + verdict.wrong + "; a body part may meet only " +
               kObstacleLayer + " and " + kAddRopeLayer);
  if (!verdict.meetsObstacle) Report(ContentRule::BodyPartLayer, o, std::string("its layer does not meet the ") + kObstacleLayer + " layer");
  if (!verdict.meetsAddRope) Report(ContentRule::BodyPartLayer, o, std::string("its layer does not meet the ") + kAddRopeLayer + " layer");
}

const Checker::LayerVerdict& Checker::LayerVerdictOf(int layer) {
  const auto known = layerVerdicts_.find(layer);
  if (known != layerVerdicts_.end()) return known->second;
  const int obstacle = engine::Physics::LayerNameToIndex(kObstacleLayer);
  const int addRope = engine::Physics::LayerNameToIndex(kAddRopeLayer);
  LayerVerdict verdict;
  for (int other = 0; other < engine::Physics::kLayerCount; ++other) {
    if (other == obstacle || other == addRope || !engine::Physics::LayersCollide(layer, other)) continue;
    const std::string name = engine::Physics::LayerName(other);
    verdict.wrong += (verdict.wrong.empty() ? "" : ", ") + (name.empty() ? "layer " + std::to_string(other) : "'" + name + "'");
  }
  // A negative index counts as a layer that is not met, and the test keeps it from reaching
  // LayersCollide.
  verdict.meetsObstacle = obstacle >= 0 && engine::Physics::LayersCollide(layer, obstacle);
  verdict.meetsAddRope = addRope >= 0 && engine::Physics::LayersCollide(layer, addRope);
  // The returned reference stays valid when other layers are added later, because std::map does
  // not move its elements.
  return layerVerdicts_[layer] = std::move(verdict);
}

// Walks the links with an explicit stack. The starting part is not put in `seen` at the outset, so
// it appears there only if some child leads back to it. A part already seen is not expanded again,
// which ends the walk on a loop: if the chest lists the head and the head lists the chest, the
// result holds both.
std::set<const BodyPart*> Checker::Reachable(const BodyPart& part) {
  std::set<const BodyPart*> seen;
  std::vector<const BodyPart*> stack;
  for (const auto& c : part.children) stack.push_back(c.Get());
  while (!stack.empty()) {
    const BodyPart* p = stack.back();
    stack.pop_back();
    if (!p || !seen.insert(p).second) continue;
    for (const auto& c : p->children) stack.push_back(c.Get());
  }
  return seen;
}

void Checker::CheckCycle(const BodyPart& part) {
  // Only parts on the loop itself are reported; one that merely leads into a loop is not.
  if (Reachable(part).count(&part))
    Report(ContentRule::BodyPartCycle, part.GetGameObject(), "the body part's children lead back to itself");
}

// Tests every part above this one, and an indirect link is enough: a head under a torso under a
// chest passes if the chest lists the torso and the torso lists the head.
void Checker::CheckNesting(const BodyPart& part) {
  for (const engine::GameObject* up = part.GetGameObject().Parent(); up; up = up->Parent())
    for (const BodyPart* holder : up->GetComponents<BodyPart>())
      if (!Reachable(*holder).count(&part))
        Report(ContentRule::NestedPart, part.GetGameObject(),
               "the body part lies inside body part '" + ContentCheck::ObjectPath(holder->GetGameObject()) +
                   "' but is not among its children: losing that part would take this one without a word");
}

void Checker::CheckHealth(const Health& health) {
  const engine::GameObject& o = health.GetGameObject();
  // An empty body gets this one error instead of seven missing kinds, and its player id is still
  // checked below.
  if (!AnyAlive(health.bodyParts)) {
    Report(ContentRule::HealthParts, o, "the runner's Health has no body parts");
  } else {
    std::map<BodyParts, int> kinds;
    int count = 0;
    for (const auto& ref : health.bodyParts)
      if (const BodyPart* p = ref.Get()) {
        ++kinds[p->bodyParts];
        ++count;
      }
    std::string wrong;
    for (int k = 0; k < kBodyPartKinds; ++k) {
      const int n = kinds.count(static_cast<BodyParts>(k)) ? kinds[static_cast<BodyParts>(k)] : 0;
      if (n != 1) wrong += (wrong.empty() ? "" : ", ") + std::string(BodyPartName(static_cast<BodyParts>(k))) + " x" + std::to_string(n);
    }
    // Seven parts with two heads and no chest have the right count but fail on the kinds, with
    // chest x0 and head x2. The count in turn catches an extra part whose kind lies outside the
    // seven values.
    if (count != kBodyPartKinds || !wrong.empty())
      Report(ContentRule::BodyKinds, o,
             "the body has " + std::to_string(count) + " part(s)" + (wrong.empty() ? "" : " (" + wrong + ")") +
                 "; it needs seven, one of each kind");
  }
  // Returning here keeps id 0 out of the map, so several runners with 0 are not also reported as
  // sharing an id.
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

}  // namespace game::contentcheck
