/*
 * Checks the content check itself: a runner, a scene or a template is built with known faults, and
 * the errors that come back must carry the right rule and the name of the faulty object. CheckTree
 * looks at one object with what hangs below it, CheckScene at a whole scene, where runners are
 * compared with each other, and CheckTemplate at an object built only for the check. In several
 * tests sound objects stand next to the faulty ones, so a check that reports too much fails as
 * well as one that reports too little.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/checks/ContentCheck.h"
#include "game/course/Obstacle.h"
#include "game/course/Road.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/body/HandBuiltRaceFixture.h"
#include "tests/support/LogCapture.h"

using game::BodyParts;
using game::ContentCheck;
using game::ContentRule;
using racetest::HandBuiltRaceFixture;
using racetest::Runner;

namespace {

std::vector<game::ContentError> Of(const std::vector<game::ContentError>& errors, ContentRule rule) {
  std::vector<game::ContentError> out;
  for (const auto& e : errors)
    if (e.rule == rule) out.push_back(e);
  return out;
}

// Counts its callbacks: a template check must run none.
class Tally : public engine::Component {
 public:
  // Static because the check builds its own copy of the template and the test never holds that
  // Tally. The count outlives a test, so it is reset before use.
  static inline int calls = 0;
  void Created() override { ++calls; }
  void Enabled() override { ++calls; }
};

}  // namespace

TEST(ContentCheckTest, AWellMadeRunnerPasses) {
  HandBuiltRaceFixture f;
  Runner r = f.AddRunner();
  EXPECT_TRUE(ContentCheck::CheckTree(*r.root).empty());
}

// Each broken rule on an otherwise good runner gives errors of that rule only, naming the
// faulty object, and each goes to the error log.
TEST(ContentCheckTest, EachBrokenRuleOfARunnerIsReportedOnItsObject) {
  struct Case {
    const char* name;
    ContentRule rule;
    std::function<void(HandBuiltRaceFixture&, Runner&)> breakIt;
    // One entry for each expected error, in the order reported; a layer fault on all seven parts
    // therefore needs seven names.
    std::vector<std::string> objects;
  };
  const Case cases[] = {
      {"no rope point", ContentRule::RopePoint, [](HandBuiltRaceFixture&, Runner& r) { r.Part(BodyParts::head).ropePos.Reset(); },
       {"Player/Head"}},
      {"rope point without RopePos", ContentRule::RopePoint,
       [](HandBuiltRaceFixture& f, Runner& r) { f.Scene().Destroy(r.ropePoints[BodyParts::head]->GetComponent<game::RopePos>()); },
       {"Player/Head"}},
      {"shared rope point", ContentRule::RopePoint,
       [](HandBuiltRaceFixture&, Runner& r) { r.Part(BodyParts::torso).ropePos = r.ropePoints[BodyParts::head]; }, {"Player/Torso"}},
      {"rope point inside a part", ContentRule::RopePoint,
       [](HandBuiltRaceFixture&, Runner& r) { r.ropePoints[BodyParts::leftHand]->SetParent(&r.Part(BodyParts::chest).GetGameObject()); },
       {"Player/LeftHand"}},
      {"part on a layer meeting everything", ContentRule::BodyPartLayer,
       [](HandBuiltRaceFixture&, Runner& r) { r.Part(BodyParts::rightLeg).GetGameObject().SetLayer(0); }, {"Player/RightLeg"}},
      {"solid part", ContentRule::BodyPartLayer,
       [](HandBuiltRaceFixture&, Runner& r) {
         r.Part(BodyParts::leftLeg).GetGameObject().GetComponent<engine::SphereCollider>()->SetTrigger(false);
       },
       {"Player/LeftLeg"}},
      {"part layer meeting the finish", ContentRule::BodyPartLayer,
       [](HandBuiltRaceFixture&, Runner&) {
         // Collisions are set between layers, not objects, so this one change breaks the rule for
         // all seven parts, which sit on that layer.
         engine::Physics::SetLayerName(12, "Finish");
         engine::Physics::SetLayerCollision(racetest::kBodyPartLayer, 12, true);
       },
       {"Player/RightHand", "Player/LeftHand", "Player/RightLeg", "Player/LeftLeg", "Player/Head", "Player/Torso",
        "Player/Chest"}},
      {"id zero", ContentRule::PlayerId, [](HandBuiltRaceFixture&, Runner& r) { r.health->playerId = 0; }, {"Player"}},
      {"no body parts", ContentRule::HealthParts, [](HandBuiltRaceFixture&, Runner& r) { r.health->bodyParts.clear(); }, {"Player"}},
      {"children in a ring", ContentRule::BodyPartCycle,
       [](HandBuiltRaceFixture&, Runner& r) {
         // Chest and head name each other. Children are lost before their parent, so a ring has no
         // part that could go first, and both parts are reported.
         r.Part(BodyParts::chest).children = {r.parts[BodyParts::head]};
         r.Part(BodyParts::head).children = {r.parts[BodyParts::chest]};
       },
       {"Player/Head", "Player/Chest"}},
      {"a part its own child", ContentRule::BodyPartCycle,
       [](HandBuiltRaceFixture&, Runner& r) { r.Part(BodyParts::torso).children = {r.parts[BodyParts::torso]}; }, {"Player/Torso"}},
      {"one colour", ContentRule::Palette,
       [](HandBuiltRaceFixture&, Runner& r) { r.root->GetComponent<game::ColorChanger>()->colors.resize(1); }, {"Player"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandBuiltRaceFixture f;
    Runner r = f.AddRunner();
    c.breakIt(f, r);
    // Starts after the runner has been built and broken, so only what CheckTree logs is counted.
    testsupport::LogCapture log;
    const auto errors = ContentCheck::CheckTree(*r.root);
    std::vector<std::string> named;
    for (const auto& e : errors) {
      EXPECT_EQ(e.rule, c.rule) << e.message;
      named.push_back(e.object);
      EXPECT_FALSE(e.message.empty());
    }
    EXPECT_EQ(named, c.objects);
    EXPECT_EQ(log.Count(spdlog::level::err), static_cast<int>(errors.size()));
  }
}

TEST(ContentCheckTest, RunnersInASceneNeedTheirOwnIds) {
  HandBuiltRaceFixture f;
  f.AddRunner();
  racetest::RunnerOptions o;
  o.name = "Rival";
  o.isPlayer = false;
  // The id the first runner already has. Only the later of the two is reported, and its message
  // names the earlier one.
  o.playerId = 1;
  f.AddRunner(o);
  o.name = "Rival2";
  o.playerId = 2;
  f.AddRunner(o);
  const auto errors = ContentCheck::CheckScene(f.Scene());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rule, ContentRule::PlayerId);
  EXPECT_EQ(errors[0].object, "Rival");
  EXPECT_NE(errors[0].message.find("Player"), std::string::npos) << "names the runner it clashes with";
}

TEST(ContentCheckTest, CourseRules) {
  HandBuiltRaceFixture f;
  engine::Scene& scene = f.Scene();
  engine::GameObject* segment = scene.CreateObject("Segment");
  auto* road = segment->AddComponent<game::Road>();
  // Wants obstacles but offers a single point, which is not enough; QuietSegment below has no
  // points at all, yet passes because it has no obstacle.
  road->hasObstacle = true;
  road->instPositions = {scene.CreateObject("PointA", segment)};
  engine::GameObject* volume = scene.CreateObject("Volume", segment);
  // Passes with a trigger collider under a segment that has a Road, while LooseRoad has a solid
  // collider and no Road on itself or a parent.
  volume->SetTag("Road");
  volume->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  engine::GameObject* loose = scene.CreateObject("LooseRoad");
  loose->SetTag("Road");
  loose->AddComponent<engine::BoxCollider>();
  engine::GameObject* marker = scene.CreateObject("RoadSign");
  marker->SetTag("Road");  // tagged, but no collider: nothing reaches it
  scene.CreateObject("Barrier")->AddComponent<game::Obstacle>();
  engine::GameObject* quiet = scene.CreateObject("QuietSegment");
  quiet->AddComponent<game::Road>();  // no obstacle, no points: fine

  const auto errors = ContentCheck::CheckScene(scene);
  ASSERT_EQ(Of(errors, ContentRule::PlacementPoints).size(), 1u);
  EXPECT_EQ(Of(errors, ContentRule::PlacementPoints)[0].object, "Segment");
  ASSERT_EQ(Of(errors, ContentRule::RoadCollider).size(), 1u);
  EXPECT_EQ(Of(errors, ContentRule::RoadCollider)[0].object, "LooseRoad");
  ASSERT_EQ(Of(errors, ContentRule::ObstacleVariants).size(), 1u);
  EXPECT_EQ(Of(errors, ContentRule::ObstacleVariants)[0].object, "Barrier");
  // The total shows that Volume, RoadSign and QuietSegment gave no error.
  EXPECT_EQ(errors.size(), 3u);
}

TEST(ContentCheckTest, TemplatesAreCheckedWithoutRunningThem) {
  HandBuiltRaceFixture f;
  Tally::calls = 0;
  const size_t objects = f.Scene().ObjectCount();
  engine::Template runner{"Runner", [](engine::GameObject& root) {
                            root.AddComponent<Tally>();
                            // First of two faults: id zero. The second is that no body parts are
                            // listed, since a SphereCollider on the leg does not make it one.
                            root.AddComponent<game::Health>()->playerId = 0;
                            // Uses the root's own scene, because the builder runs in the check's
                            // scratch scene; creating the leg in the fixture's scene would change
                            // the object count compared below.
                            engine::GameObject* leg = root.GetScene().CreateObject("Leg", &root);
                            leg->AddComponent<engine::SphereCollider>()->SetTrigger(true);
                          }};
  const auto errors = ContentCheck::CheckTemplate(runner);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(Of(errors, ContentRule::HealthParts).size(), 1u);
  EXPECT_EQ(Of(errors, ContentRule::PlayerId).size(), 1u);
  EXPECT_EQ(errors[0].object, "Runner");
  EXPECT_EQ(Tally::calls, 0) << "no callback ran";
  EXPECT_EQ(f.Scene().ObjectCount(), objects) << "the active scene is untouched";
  f.Frames(1);  // the scratch copy is gone for good; frames run on
}

// What a part's layer meets is told for each part on it, in the same words, and a part on a good
// layer next to one on a bad layer stays clean.
TEST(ContentCheckTest, EachPartIsToldWhatItsOwnLayerMeets) {
  HandBuiltRaceFixture f;
  Runner r = f.AddRunner();
  // The wrong layer meets Thirteen and Obstacle, so it breaks the rule twice: one layer too many,
  // and AddRope missing. The good layer meets just Obstacle and AddRope.
  constexpr int kWrongLayer = 12, kMetLayer = 13, kGoodLayer = 14;
  engine::Physics::SetLayerName(kMetLayer, "Thirteen");
  // Goes through all layers so that both rows are fully set and no earlier setting adds an error.
  for (int i = 0; i < engine::Physics::kLayerCount; ++i) {
    engine::Physics::SetLayerCollision(kWrongLayer, i, i == kMetLayer || i == racetest::kObstacleLayer);
    engine::Physics::SetLayerCollision(kGoodLayer, i, i == racetest::kObstacleLayer || i == racetest::kAddRopeLayer);
  }
  r.Part(BodyParts::rightLeg).GetGameObject().SetLayer(kWrongLayer);
  r.Part(BodyParts::chest).GetGameObject().SetLayer(kWrongLayer);
  r.Part(BodyParts::head).GetGameObject().SetLayer(kGoodLayer);
  std::vector<std::pair<std::string, std::string>> told;
  for (const auto& e : Of(ContentCheck::CheckTree(*r.root), ContentRule::BodyPartLayer)) told.emplace_back(e.object, e.message);
  const std::string meets = "its layer 12 also meets 'Thirteen'; a body part may meet only Obstacle and AddRope";
  const std::string noRope = "its layer does not meet the AddRope layer";
  // Two errors for each of the two parts on the wrong layer, and none for the head. The chest must
  // get the full wording too, even though the right leg has already reported the same layer.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Player/RightLeg", meets}, {"Player/RightLeg", noRope}, {"Player/Chest", meets}, {"Player/Chest", noRope}};
  EXPECT_EQ(told, expected);
}
