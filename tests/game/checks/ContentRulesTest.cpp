// The rules of the whole content beyond a single runner: levels, triggers, the flow's settings,
// the chest room, the coin bursts, name tags and skins.
#include <gtest/gtest.h>

#include <functional>

#include "game/checks/ContentCheck.h"
#include "game/course/Level.h"
#include "game/course/ObstacleMotion.h"
#include "game/course/Road.h"
#include "game/flow/LevelManager.h"
#include "game/movement/GroundMover.h"
#include "game/movement/WalkerController.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/Coin.h"
#include "game/rewards/Prize.h"
#include "game/rewards/SpreadCollectable.h"
#include "game/screens/NameTag.h"
#include "game/skins/SkinManager.h"
#include "platform/fx/Mesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "tests/game/body/HandBuiltRaceFixture.h"
#include "tests/support/LogCapture.h"

using engine::GameObject;
using game::BodyParts;
using engine::Vec3;
using game::ContentCheck;
using game::ContentRule;
using racetest::HandBuiltRaceFixture;
using racetest::Runner;

namespace {

// Creates the object in the parent's own scene, so the helper works inside a template's builder,
// whichever scene that runs in.
GameObject* Child(GameObject& parent, const std::string& name) { return parent.GetScene().CreateObject(name, &parent); }

GameObject* TriggerBox(GameObject& parent, const std::string& name, const std::string& tag, Vec3 size) {
  GameObject* o = Child(parent, name);
  o->SetTag(tag);
  o->AddComponent<engine::BoxCollider>(size)->SetTrigger(true);
  return o;
}

// A walkable strip tagged "Road" whose top is at `height`, and a ground box whose top is at -14:
// falls from up there are what the top speed is measured with.
void RoadAndGround(GameObject& root, float height) {
  GameObject* road = Child(root, "Road");
  road->SetTag("Road");
  road->AddComponent<game::Road>();
  // Two triangles, 8 wide and 10 long, both wound so that they face up. The height is in the
  // vertices; the object itself stays at its parent's position.
  road->AddComponent<engine::MeshCollider>()->SetMesh(
      {Vec3(-4, height, 0), Vec3(4, height, 0), Vec3(-4, height, 10), Vec3(4, height, 10)}, {0, 2, 1, 1, 2, 3});
  GameObject* ground = Child(root, "Ground");
  ground->SetTag("Ground");
  // The box is 10 high, so its top lies 5 above the centre: -19 + 5 = -14. With the road at 6 that
  // is a drop of 20.
  ground->GetTransform().SetLocalPosition(Vec3(0, -19, 0));
  ground->AddComponent<engine::BoxCollider>(Vec3(100, 10, 100));
}

struct Case {
  const char* name;
  std::function<void(GameObject&)> build;  // into a template's root
  ContentRule rule;
  std::vector<std::string> objects;        // the objects named, in order; empty: passes
};

// Turns the errors into one line each, so a failed comparison shows rule, object and text and not
// just a list of names.
std::string Describe(const std::vector<game::ContentError>& errors) {
  std::string out;
  for (const auto& e : errors) out += std::string(game::ContentRuleName(e.rule)) + " at " + e.object + ": " + e.message + "\n";
  return out;
}

}  // namespace

TEST(ContentRules, EachRuleIsOneClearErrorOnTheObjectThatBreaksIt) {
  const Case cases[] = {
      {"recipe naming a missing segment",
       [](GameObject& root) {
         auto* level = root.AddComponent<game::Level>();
         // Only 'missing' is an error. The name 'a' may repeat, and 'end' is not looked up because
         // it fills the last slot.
         level->roadNames = {"a", "missing", "a", "end"};
         level->listRoad = {{"a", {"A", [](GameObject&) {}}}};
         level->lastPath = {"runOut", {"R", [](GameObject&) {}}};
         level->finishLine = {"F", [](GameObject&) {}};
       },
       ContentRule::RecipeName, {"T"}},
      {"recipe complete, only the last slot unknown",
       [](GameObject& root) {
         auto* level = root.AddComponent<game::Level>();
         level->roadNames = {"a", "whatever"};
         level->listRoad = {{"a", {"A", [](GameObject&) {}}}};
         level->lastPath = {"runOut", {"R", [](GameObject&) {}}};
         level->finishLine = {"F", [](GameObject&) {}};
       },
       ContentRule::RecipeName, {}},
      {"level without last segment or finish",
       [](GameObject& root) { root.AddComponent<game::Level>()->roadNames = {"end"}; }, ContentRule::RecipeName, {"T", "T"}},
      {"bonus levels on with none", [](GameObject& root) {
         auto* levels = root.AddComponent<game::LevelManager>();
         levels->levels = {{"L1", {}}, {"L2", {}}};
         levels->hasBonusLevel = true;
       },
       ContentRule::BonusLevels, {"T"}},
      {"randomIndex leaving one level to draw", [](GameObject& root) {
         auto* levels = root.AddComponent<game::LevelManager>();
         levels->levels = {{"L1", {}}, {"L2", {}}, {"L3", {}}};
         // Three levels less 2 leaves one to draw from, which is too few; the later case with 1
         // leaves two and passes.
         levels->randomIndex = 2;
       },
       ContentRule::RandomIndex, {"T"}},
      {"randomIndex negative", [](GameObject& root) {
         auto* levels = root.AddComponent<game::LevelManager>();
         levels->levels = {{"L1", {}}, {"L2", {}}, {"L3", {}}};
         levels->randomIndex = -1;
       },
       ContentRule::RandomIndex, {"T"}},
      {"randomIndex leaving two", [](GameObject& root) {
         auto* levels = root.AddComponent<game::LevelManager>();
         levels->levels = {{"L1", {}}, {"L2", {}}, {"L3", {}}};
         levels->randomIndex = 1;
       },
       ContentRule::RandomIndex, {}},
      {"eight chests and two keys", [](GameObject& root) {
         auto* room = root.AddComponent<game::ChestPanel>();
         // No best prize is due, so chests with only a normal prize are fine and the two errors
         // are about the numbers alone: one for the chests, one for the keys.
         room->bestPrizeCount = 0;
         for (int i = 0; i < 8; ++i) {
           auto* chest = Child(root, "Chest " + std::to_string(i))->AddComponent<game::ChestUI>();
           chest->prizes = {{game::PrizeType::Normal, {"Coins", [](GameObject&) {}}}};
           room->chests.push_back(chest);
         }
         for (int i = 0; i < 2; ++i) room->keys.push_back(Child(root, "Key"));
       },
       ContentRule::Chests, {"T", "T"}},
      {"a chest without the best prize while one is due", [](GameObject& root) {
         auto* room = root.AddComponent<game::ChestPanel>();
         // One best prize is due, and it is not enough that two of the three chests could give it:
         // the one without it is reported. Three chests with three keys raise no error about their
         // numbers.
         room->bestPrizeCount = 1;
         for (int i = 0; i < 3; ++i) {
           auto* chest = Child(root, "Chest " + std::to_string(i))->AddComponent<game::ChestUI>();
           chest->prizes = {{game::PrizeType::Normal, {"Coins", [](GameObject&) {}}}};
           if (i != 1) chest->prizes.push_back({game::PrizeType::Best, {"Best", [](GameObject&) {}}});
           room->chests.push_back(chest);
           room->keys.push_back(Child(root, "Key"));
         }
       },
       ContentRule::ChestPrizes, {"T/Chest 1"}},
      {"a chest without a normal prize", [](GameObject& root) {
         Child(root, "Chest")->AddComponent<game::ChestUI>()->prizes = {{game::PrizeType::Best, {"Best", [](GameObject&) {}}}};
       },
       ContentRule::ChestPrizes, {"T/Chest"}},
      {"a chest's prize drawing from an empty range", [](GameObject& root) {
         // The prize is a template inside a template. The check builds it as well and names the
         // fault by the prize's own root, 'Bad Coins', not by the chest's path.
         Child(root, "Chest")->AddComponent<game::ChestUI>()->prizes = {{game::PrizeType::Normal, {"Bad Coins", [](GameObject& p) {
                                                                           auto* prize = p.AddComponent<game::Prize>();
                                                                           // Lower end above the upper one, 50 to 20; equal
                                                                           // ends, as in the next case, are a valid range of
                                                                           // one value.
                                                                           prize->minRange = 50;
                                                                           prize->maxRange = 20;
                                                                         }}}};
       },
       ContentRule::PrizeRange, {"Bad Coins"}},
      {"equal range", [](GameObject& root) {
         auto* prize = root.AddComponent<game::Prize>();
         prize->minRange = prize->maxRange = 50;
       },
       ContentRule::PrizeRange, {}},
      {"a burst of minus one coin", [](GameObject& root) { root.AddComponent<game::SpreadCollectable>()->spawnCount = -1; },
       ContentRule::SpawnCount, {"T"}},
      {"a coin target without an animator", [](GameObject& root) {
         // The counter exists but has no Animator. The error names the burst that points at it,
         // not the counter.
         GameObject* target = Child(root, "Counter");
         Child(root, "Burst")->AddComponent<game::SpreadCollectable>()->targetObject = target;
       },
       ContentRule::CoinTarget, {"T/Burst"}},
      {"a coin target without the state", [](GameObject& root) {
         GameObject* target = Child(root, "Counter");
         // An Animator alone does not pass: the state must be there by the name CollectableScale,
         // as in the next case.
         target->AddComponent<engine::Animator>()->AddState("Idle");
         Child(root, "Burst")->AddComponent<game::SpreadCollectable>()->targetObject = target;
       },
       ContentRule::CoinTarget, {"T/Burst"}},
      {"a coin target with the state", [](GameObject& root) {
         GameObject* target = Child(root, "Counter");
         target->AddComponent<engine::Animator>()->AddState("CollectableScale");
         Child(root, "Burst")->AddComponent<game::SpreadCollectable>()->targetObject = target;
       },
       ContentRule::CoinTarget, {}},
      {"a name tag with two flags", [](GameObject& root) {
         auto mesh = std::make_shared<const engine::Mesh>();
         Child(root, "Tag")->AddComponent<game::NameTag>()->flag = {mesh, mesh};
       },
       ContentRule::NameTags, {"T/Tag"}},
      {"a skin manager without skins", [](GameObject& root) { root.AddComponent<game::SkinManager>(); }, ContentRule::Skins,
       {"T"}},
      {"thin finish, coin and obstacle triggers", [](GameObject& root) {
         RoadAndGround(root, 6.0f);
         // A fast runner can pass through a trigger between two physics steps if the trigger is
         // too thin. This finish is 10 by 6 but only 1.5 deep, and the depth makes it fail.
         TriggerBox(root, "Finish", "Finish", Vec3(10, 6, 1.5f));
         TriggerBox(root, "Obstacle", "Obstacle", Vec3(0.9f, 2, 0.9f));
         TriggerBox(root, "Pickup", "AddRope", Vec3(0.6f));
         GameObject* coin = Child(root, "Coin");
         coin->AddComponent<engine::BoxCollider>(Vec3(1.6f))->SetTrigger(true);
         coin->AddComponent<game::Coin>();
       },
       ContentRule::TriggerThickness, {"T/Finish", "T/Obstacle", "T/Pickup", "T/Coin"}},
      {"thick enough for falls from 6 up", [](GameObject& root) {
         RoadAndGround(root, 6.0f);
         // Twice as deep as the failing finish, 3.0 against 1.5. The obstacle goes from 0.9 to 1.1
         // and the coin from 1.6 to 1.9, so the limits lie between those pairs.
         TriggerBox(root, "Finish", "Finish", Vec3(10, 6, 3.0f));
         TriggerBox(root, "Obstacle", "Obstacle", Vec3(1.1f, 2, 1.1f));
         GameObject* coin = Child(root, "Coin");
         coin->AddComponent<engine::BoxCollider>(Vec3(1.9f))->SetTrigger(true);
         coin->AddComponent<game::Coin>();
         // A solid obstacle is not a trigger the race must catch.
         Child(root, "Wall")->AddComponent<engine::BoxCollider>(Vec3(0.1f));
       },
       ContentRule::TriggerThickness, {}},
  };
  // One fixture serves all cases, because each template is built in a scene of its own and leaves
  // the fixture's scene alone.
  HandBuiltRaceFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture log;
    const auto errors = ContentCheck::CheckTemplate({"T", c.build});
    std::vector<std::string> named;
    for (const auto& e : errors) {
      EXPECT_EQ(e.rule, c.rule) << e.message;
      EXPECT_FALSE(e.message.empty());
      named.push_back(e.object);
    }
    EXPECT_EQ(named, c.objects) << Describe(errors);
    EXPECT_EQ(log.Count(spdlog::level::err), static_cast<int>(errors.size()));
  }
}

TEST(ContentRules, ABrokenTemplateHeldByTheContentNamesWhereItIsUsed) {
  HandBuiltRaceFixture f;
  const auto errors = ContentCheck::CheckTemplate({"Room", [](GameObject& root) {
    Child(root, "Chest")->AddComponent<game::ChestUI>()->prizes = {
        {game::PrizeType::Normal, {"Coins", [](GameObject& p) { p.AddComponent<game::SpreadCollectable>()->spawnCount = -2; }}}};
  }});
  ASSERT_EQ(errors.size(), 1u) << Describe(errors);
  EXPECT_EQ(errors[0].rule, ContentRule::SpawnCount);
  // The path starts at the broken template's own root, which stands nowhere in the scene. The
  // holder's path in the message is what leads a reader to it.
  EXPECT_EQ(errors[0].object, "Coins");
  EXPECT_NE(errors[0].message.find("Room/Chest"), std::string::npos) << errors[0].message;
}

TEST(ContentRules, BodiesAreSevenPartsOfEachKindAndNestedPartsAreChildren) {
  HandBuiltRaceFixture f;
  {
    racetest::RunnerOptions six;
    // All kinds but the head, so the body has six parts. The message gives the count of the
    // missing kind.
    six.only = {BodyParts::rightHand, BodyParts::leftHand, BodyParts::rightLeg, BodyParts::leftLeg, BodyParts::chest,
                BodyParts::torso};
    Runner r = f.AddRunner(six);
    const auto errors = ContentCheck::CheckTree(*r.root);
    ASSERT_EQ(errors.size(), 1u) << Describe(errors);
    EXPECT_EQ(errors[0].rule, ContentRule::BodyKinds);
    EXPECT_NE(errors[0].message.find("head x0"), std::string::npos) << errors[0].message;
    f.Scene().Destroy(r.root);
  }
  {
    racetest::RunnerOptions o;
    o.name = "Twins";
    o.playerId = 2;
    Runner r = f.AddRunner(o);
    // Still seven parts, but two right hands and no left hand. The wrong mix gives a single error,
    // not one for each kind.
    r.Part(BodyParts::leftHand).bodyParts = BodyParts::rightHand;
    const auto errors = ContentCheck::CheckTree(*r.root);
    ASSERT_EQ(errors.size(), 1u) << Describe(errors);
    EXPECT_EQ(errors[0].rule, ContentRule::BodyKinds);
    EXPECT_NE(errors[0].message.find("rightHand x2"), std::string::npos) << errors[0].message;
    f.Scene().Destroy(r.root);
  }
  {
    racetest::RunnerOptions o;
    o.name = "Nested";
    o.playerId = 3;
    Runner r = f.AddRunner(o);
    // The hand hangs under the torso: losing the torso takes the hand along.
    r.Part(BodyParts::rightHand).GetGameObject().SetParent(&r.Part(BodyParts::torso).GetGameObject());
    auto errors = ContentCheck::CheckTree(*r.root);
    ASSERT_EQ(errors.size(), 1u) << Describe(errors);
    EXPECT_EQ(errors[0].rule, ContentRule::NestedPart);
    EXPECT_EQ(errors[0].object, "Nested/Torso/RightHand");
    // Listed through a chain of children is listed.
    r.Part(BodyParts::torso).children = {r.parts[BodyParts::chest]};
    // Torso lists chest and chest lists right hand, though the chest does not hang under the
    // torso. The chain is enough for the hand to count as listed.
    r.Part(BodyParts::chest).children = {r.parts[BodyParts::rightHand]};
    errors = ContentCheck::CheckTree(*r.root);
    EXPECT_TRUE(errors.empty()) << Describe(errors);
  }
}

TEST(ContentRules, TheSceneWantsNicknamesAndTheMotionComesFromItsRunners) {
  HandBuiltRaceFixture f;
  // The scene passes with no runners in it, so the error after the clear can come only from the
  // empty nicknames.
  EXPECT_TRUE(ContentCheck::CheckScene(f.Scene()).empty());
  f.Manager().nicknames.clear();
  const auto errors = ContentCheck::CheckScene(f.Scene());
  ASSERT_EQ(errors.size(), 1u) << Describe(errors);
  EXPECT_EQ(errors[0].rule, ContentRule::NameTags);

  // The largest walker settings and the thinnest runner and part.
  Runner a = f.AddRunner();
  {
    engine::Scene::ConstructionScope scope(f.Scene());
    auto* w = a.root->AddComponent<game::WalkerController>();
    // Each walker is largest in a different field, and the expected result mixes them: jump speed
    // 14 from this one, gravity 40 and duration 0.5 from the other. It is a worst case that
    // neither walker has alone.
    w->jumpSpeed = 14.0f;
    w->gravity = 20.0f;
    // For thickness the smallest value counts, since a thin body is the easiest to carry past a
    // trigger.
    a.root->AddComponent<game::GroundMover>()->colliderThickness = 0.8f;
    GameObject* other = f.Scene().CreateObject("Other");
    auto* w2 = other->AddComponent<game::WalkerController>();
    w2->gravity = 40.0f;
    w2->jumpDuration = 0.5f;
  }
  const game::RaceMotion m = ContentCheck::MotionOf(f.Scene());
  EXPECT_FLOAT_EQ(m.jumpSpeed, 14.0f);
  EXPECT_FLOAT_EQ(m.gravity, 40.0f);
  EXPECT_FLOAT_EQ(m.jumpDuration, 0.5f);
  EXPECT_FLOAT_EQ(m.runnerThickness, 0.8f);
  EXPECT_FLOAT_EQ(m.partThickness, 2.0f * racetest::kPartRadius);
  // √(14² + 2·40·(20 + 14·0.5)) = √2356; never below 25 on level ground.
  EXPECT_NEAR(m.TopSpeed(20.0f), std::sqrt(2356.0f), 1e-3f);
  EXPECT_FLOAT_EQ(game::RaceMotion{}.TopSpeed(0.0f), 25.0f);
}

TEST(ContentRules, AMovingObstacleReachesAsFarAsItsCollidersSwingOrSlide) {
  HandBuiltRaceFixture f;
  engine::Scene& scene = f.Scene();
  engine::Scene::ConstructionScope scope(scene);
  GameObject* root = scene.CreateObject("Obstacle");
  GameObject* swing = Child(*root, "Swing");
  // The pivot's own height must not enter the reach, which is measured from the pivot: neither
  // expected value below contains the 6.
  swing->GetTransform().SetLocalPosition(Vec3(0, 6, 0));
  auto* motion = swing->AddComponent<game::ObstacleMotion>();
  motion->kind = game::ObstacleMotion::Kind::Swing;
  GameObject* head = Child(*swing, "Head");
  head->GetTransform().SetLocalPosition(Vec3(0, -5, 0));
  head->AddComponent<engine::BoxCollider>(Vec3(2, 2, 2));
  // The head's centre is 5 below the pivot and its corners √3 from the centre, as 1² + 1² + 1² =
  // 3. Adding the two gives about 6.73, an upper bound: the farthest corner is really at √38,
  // about 6.16.
  EXPECT_NEAR(motion->Reach(), 5.0f + std::sqrt(3.0f), 1e-4f);
  motion->kind = game::ObstacleMotion::Kind::Slide;
  motion->amount = 2.5f;
  EXPECT_NEAR(motion->Reach(), 7.5f + std::sqrt(3.0f), 1e-4f);
  // The pose follows the clock: a swing of 30 degrees a side peaks a quarter period in.
  motion->kind = game::ObstacleMotion::Kind::Swing;
  motion->amount = 30.0f;
  motion->period = 2.0f;
  motion->axis = Vec3(0, 0, 1);
  // With a period of 2 s the quarter lies at 0.5 s, the peak of 30 degrees, and the half at 1.0 s,
  // where the swing passes through the middle. The angle has no sign, so this does not tell which
  // side it is on.
  EXPECT_NEAR(glm::degrees(glm::angle(motion->RotationAt(0.5))), 30.0f, 1e-3f);
  EXPECT_NEAR(glm::degrees(glm::angle(motion->RotationAt(1.0))), 0.0f, 1e-2f);
  scene.Destroy(root);
}
