/*
 * Turns trees, scenes, templates and levels into lists of broken content rules. CheckTree,
 * CheckScene and CheckLevel build a Checker from a RaceMotion and a fresh Shared, add the roots
 * they cover and return what Run finds. The template entry points first build a throwaway copy in
 * a scratch scene, then go through those. CheckObject picks the rules for a single object from its
 * component bits. MotionOf reads how a scene's runners move, and TopSpeed and NeededThickness turn
 * that into the thickness a trigger must exceed.
 */
#include "game/checks/ContentCheck.h"

#include "game/checks/Checker.h"

#include <algorithm>
#include <cmath>

#include "game/body/ColorChanger.h"
#include "game/body/Health.h"
#include "game/body/BodyPart.h"
#include "game/checks/ComponentKinds.h"
#include "game/checks/ContentGeometry.h"
#include "game/course/Level.h"
#include "game/course/Obstacle.h"
#include "game/course/Road.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/movement/GroundMover.h"
#include "game/movement/WalkerController.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/Prize.h"
#include "game/rewards/SpreadCollectable.h"
#include "game/screens/NameTag.h"
#include "game/skins/SkinManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace contentgeometry;

namespace contentcheck {


// The pointers are borrowed: they hold only while the objects under root live, so the list must
// not outlast a destroy.
std::vector<const engine::GameObject*> Subtree(const engine::GameObject& root) {
  std::vector<const engine::GameObject*> out;
  root.VisitSubtree([&out](const engine::GameObject& o) { out.push_back(&o); });
  return out;
}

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

// Two decimals for messages: 0.456 gives "0.46". snprintf stops at 31 characters, so a huge float
// is cut short rather than written past the buffer.
std::string Decimal(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
  return buffer;
}

// The bits only say which component lists are worth fetching. They can include components already
// gone, so each rule still loops over GetComponents, and a set bit with an empty list reports
// nothing. A new rule needs its type's bit in KindsOf, or its branch never runs.
void Checker::CheckObject(const engine::GameObject& o) {
  const uint32_t kinds = KindsOf(o);
  if (kinds & kBodyPartKind)
    for (const BodyPart* part : o.GetComponents<BodyPart>()) {
      CheckRopePoint(*part);
      CheckBodyPartColliders(*part);
      CheckCycle(*part);
      CheckNesting(*part);
    }
  if (kinds & kHealthKind)
    for (const Health* health : o.GetComponents<Health>()) CheckHealth(*health);
  if (kinds & kColorChangerKind)
    for (const ColorChanger* colors : o.GetComponents<ColorChanger>())
      if (colors->colors.size() < 2)
        Report(ContentRule::Palette, o,
               std::to_string(colors->colors.size()) + " colour(s) in the runner's palette; it needs at least two");
  if (kinds & kObstacleKind)
    for (const Obstacle* obstacle : o.GetComponents<Obstacle>())
      if (!AnyAlive(obstacle->obstacles)) Report(ContentRule::ObstacleVariants, o, "the obstacle has no variant to show");
  if (kinds & kRoadKind)
    for (const Road* road : o.GetComponents<Road>()) CheckRoad(*road);
  // The collider bit may come from a component already gone, hence the second look through
  // GetComponents. The walk up the parents for a Road comes last, so only tagged objects with a
  // collider pay for it.
  if ((kinds & kColliderKind) && o.CompareTag(kRoadTag) && !o.GetComponents<engine::Collider>().empty() && !RoadInParent(o))
    Report(ContentRule::RoadCollider, o, "a collider tagged Road with no Road on its object or above it");
  if (kinds & kColliderKind) CheckTriggers(o, kinds);
  if (kinds & kLevelKind)
    for (const Level* level : o.GetComponents<Level>()) CheckRecipe(*level);
  if (kinds & kLevelManagerKind)
    for (const LevelManager* levels : o.GetComponents<LevelManager>()) CheckLevelManager(*levels);
  if (kinds & kChestPanelKind)
    for (const ChestPanel* room : o.GetComponents<ChestPanel>()) CheckChestRoom(*room);
  if (kinds & kChestUIKind)
    for (const ChestUI* chest : o.GetComponents<ChestUI>()) CheckChestPrizes(*chest);
  // Equal bounds pass: a prize with one fixed amount is valid.
  if (kinds & kPrizeKind)
    for (const Prize* prize : o.GetComponents<Prize>())
      if (prize->minRange > prize->maxRange)
        Report(ContentRule::PrizeRange, o,
               "minRange " + std::to_string(prize->minRange) + " is above maxRange " + std::to_string(prize->maxRange));
  if (kinds & kSpreadCollectableKind)
    for (const SpreadCollectable* burst : o.GetComponents<SpreadCollectable>()) CheckBurst(*burst);
  if (kinds & kNameTagKind)
    for (const NameTag* tag : o.GetComponents<NameTag>())
      if (tag->flag.size() < 3)
        Report(ContentRule::NameTags, o, std::to_string(tag->flag.size()) + " flag(s) to draw from; a name tag needs at least three");
  if (kinds & kGameManagerKind)
    for (const GameManager* gm : o.GetComponents<GameManager>())
      if (gm->nicknames.empty()) Report(ContentRule::NameTags, o, "no nickname for the rivals' name tags");
  if (kinds & kSkinManagerKind)
    for (const SkinManager* skins : o.GetComponents<SkinManager>())
      if (skins->skins.empty()) Report(ContentRule::Skins, o, "the skin manager has no skin");
}

}  // namespace contentcheck

using contentcheck::Checker;
using contentcheck::Shared;

// Speed after a fall, v² = v0² + 2gh, where the height is the drop plus what the jump climbs
// first. With the defaults and no drop it is √(100 + 60 · 2) ≈ 14.8, so the floor of 25 holds; a
// drop of 10 gives √(100 + 60 · 12) ≈ 28.6. The floor stops mattering at drops beyond 6.75. A
// negative drop counts as level ground, and the inner max keeps a negative sum out of the square
// root.
float RaceMotion::TopSpeed(float deepestDrop) const {
  const float fall = jumpSpeed * jumpSpeed + 2.0f * gravity * (std::max(deepestDrop, 0.0f) + jumpSpeed * jumpDuration);
  return std::max(25.0f, std::sqrt(std::max(fall, 0.0f)));
}

// The farthest a body can move in one fixed physics step, plus the body's own thickness.
float RaceMotion::NeededThickness(float deepestDrop, float thickness) const {
  return TopSpeed(deepestDrop) * static_cast<float>(engine::Time::kFixedStep) + thickness;
}

// A new rule needs its case here, or its errors are named "unknown".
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

// Built from the object upwards, each parent's name put in front, so the root's name comes first.
std::string ContentCheck::ObjectPath(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::GameObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// Takes the largest jump settings and the smallest thicknesses over all objects not marked for
// destruction. The three groups are tracked apart, so a scene with walkers but no ground mover
// gets its own jump settings and keeps the default runner thickness.
RaceMotion ContentCheck::MotionOf(const engine::Scene& scene) {
  RaceMotion m;
  bool walkers = false, runners = false, parts = false;
  float partThickness = INFINITY, runnerThickness = INFINITY;
  for (const engine::GameObject* o : scene.PreOrder()) {
    if (o->IsMarkedForDestroy()) continue;
    const uint32_t kinds = contentcheck::KindsOf(*o);
    if (!(kinds & (contentcheck::kWalkerControllerKind | contentcheck::kGroundMoverKind | contentcheck::kBodyPartKind))) continue;
    for (const WalkerController* w : o->GetComponents<WalkerController>()) {
      // The first walker clears the defaults, otherwise they would take part in the maximum:
      // runners with gravity 20 would still be measured at 30.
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
    for (const BodyPart* p : o->GetComponents<BodyPart>())
      for (const engine::Collider* c : p->GetGameObject().GetComponents<engine::Collider>()) {
        parts = true;
        partThickness = std::min(partThickness, Thickness(*c));
      }
  }
  // Without this test the infinite starting value would replace the default whenever nothing was
  // measured.
  if (runners) m.runnerThickness = runnerThickness;
  if (parts) m.partThickness = partThickness;
  return m;
}

std::vector<ContentError> ContentCheck::CheckTree(const engine::GameObject& root) { return CheckTree(root, RaceMotion{}); }

std::vector<ContentError> ContentCheck::CheckTree(const engine::GameObject& root, const RaceMotion& motion) {
  Checker checker(motion, std::make_shared<Shared>());
  checker.Add(root);
  return checker.Run();
}

std::vector<ContentError> ContentCheck::CheckScene(const engine::Scene& scene) { return CheckScene(scene, nullptr); }

// All roots go into one Checker so that rules comparing objects see across them. The motion is
// still read from the whole scene, the skipped root included. A null `except` skips nothing.
std::vector<ContentError> ContentCheck::CheckScene(const engine::Scene& scene, const engine::GameObject* except) {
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
  // Declared outside the scope because the errors outlive the copy: they carry the object's path
  // and message as strings, not pointers to it.
  std::vector<ContentError> errors;
  {
    engine::Scene::ConstructionScope scope(scratch);
    engine::GameObject* root = scratch.CreateObject(tmpl.name);
    // A template without a build function is checked as a bare object with the template's name.
    if (tmpl.build) tmpl.build(*root);
    errors = CheckTree(*root, motion);
    scratch.Destroy(root);
  }
  return errors;
}

std::vector<ContentError> ContentCheck::CheckLevel(const Level& level) { return CheckLevel(level, MotionOf(level.GetScene())); }

// Covers the level's own tree and its finish line, leaving the scene's other roots to CheckScene.
// The finish line is recognised only by its root having the template's name, so renaming the
// placed object would leave it unchecked.
std::vector<ContentError> ContentCheck::CheckLevel(const Level& level, const RaceMotion& motion) {
  Checker checker(motion, std::make_shared<Shared>());
  checker.Add(level.GetGameObject());
  // The finish line stands as a root of its own where the last segment begins.
  for (const engine::GameObject* root : level.GetScene().Roots())
    if (root != &level.GetGameObject() && !root->IsMarkedForDestroy() && level.finishLine && root->Name() == level.finishLine.name)
      checker.Add(*root);
  // Passing the level is what sets this run apart from a plain tree check: the finish rules need
  // it.
  return checker.Run(&level);
}

// The static flag keeps a second call from subscribing again, which would report each fault twice.
void ContentCheck::CheckLevelsAsTheyLoad() {
  static bool listening = false;
  if (listening) return;
  listening = true;
  // The returned lists are dropped in both handlers, since every error also goes to the error log.
  // This one runs before the road exists and leaves the level out; the next checks the level with
  // its road standing.
  Level::Assembling.Subscribe(nullptr, [](const Level& level) { CheckScene(level.GetScene(), &level.GetGameObject()); });
  Level::Assembled.Subscribe(nullptr, [](const Level& level) { CheckLevel(level); });
}

std::vector<ContentError> ContentCheck::CheckLevelTemplate(const engine::Template& tmpl, const RaceMotion& motion) {
  engine::Scene scratch(engine::Engine::Get(), "content check", -1);
  std::vector<ContentError> errors;
  {
    engine::Scene::ConstructionScope scope(scratch);
    engine::GameObject* root = scratch.CreateObject(tmpl.name);
    if (tmpl.build) tmpl.build(*root);
    if (Level* level = root->GetComponent<Level>()) {
      // No callback runs inside the construction scope, so the road has to be assembled by hand
      // before the level rules can look at it. A template without a Level has no road and is
      // checked as a plain tree.
      level->CreateRoad();
      errors = CheckLevel(*level, motion);
    } else {
      errors = CheckTree(*root, motion);
    }
    // Everything the assembly made, the finish line among it, goes before the scope closes.
    const std::vector<engine::GameObject*> roots = scratch.Roots();
    // The loop walks its own copy of the root list, so it does not depend on how destroying a root
    // changes the scene's.
    for (engine::GameObject* r : roots) scratch.Destroy(r);
  }
  return errors;
}

}  // namespace game
