/*
 * Holds the game's own content to its rules and to its intended shape. Levels, segments, obstacles
 * and pickups are built from their templates and passed to the content checker, with the runners'
 * motion read from the real game scene; the assembled game scene is checked as well. Difficulty is
 * judged without playing: each level is built in a throwaway scene, reduced to a few counts and a
 * length, and compared with its neighbours and with the bonus levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/Course.h"
#include "content/Levels.h"
#include "content/ObstacleRegistry.h"
#include "content/Obstacles.h"
#include "content/RoadCoinContent.h"
#include "game/checks/ContentCheck.h"
#include "game/course/Level.h"
#include "game/course/Obstacle.h"
#include "game/course/Road.h"
#include "game/rewards/Coin.h"
#include "platform/core/Scene.h"
#include "platform/path/BezierPath.h"
#include "tests/content/GameSceneFixture.h"
#include "tests/support/LogCapture.h"

using namespace contenttest;
using game::ContentCheck;

namespace {

std::string Describe(const std::vector<game::ContentError>& errors) {
  std::string out;
  for (const auto& e : errors) out += std::string(game::ContentRuleName(e.rule)) + " at " + e.object + ": " + e.message + "\n";
  return out;
}

// What a level's recipe puts on the road, read from its template without playing it.
struct LevelFacts {
  int slots = 0;
  int ramps = 0;
  int obstacleSegments = 0;
  int bridges = 0;  // narrow stretches without kerbs: the rivals' rails mark them
  // A segment can count more than once here: a ramp that also carries an obstacle adds two.
  int Hazards() const { return ramps + obstacleSegments + bridges; }
  int coins = 0;
  float length = 0.0f;
};

// Builds the level in a scene of its own, has it assemble its road, counts what is there and
// destroys it again. The template must put a Level on the root object, which is used without a
// check.
LevelFacts FactsOf(const engine::Template& tmpl) {
  LevelFacts facts;
  engine::Scene scratch(engine::Engine::Get(), "facts", -1);
  engine::Scene::ConstructionScope scope(scratch);
  engine::GameObject* root = scratch.CreateObject(tmpl.name);
  tmpl.build(*root);
  game::Level* level = root->GetComponent<game::Level>();
  // This fills createdRoads and brings the segments' objects into the scene, so it has to come
  // before the loops that count them.
  level->CreateRoad();
  facts.slots = static_cast<int>(level->roadNames.size());
  for (const engine::Ref<engine::BezierPath>& path : level->createdRoads) {
    facts.length += path->Length();
    const game::Road* road = path->GetGameObject().GetComponent<game::Road>();
    // Leaving off the first letter matches both "ramp" and "Ramp" in a segment's name.
    if (road->myName.find("amp") != std::string::npos) ++facts.ramps;
    if (road->hasObstacle) ++facts.obstacleSegments;
    if (path->GetGameObject().FindChild("Rival Bridge Rails")) ++facts.bridges;
  }
  // Walks the whole scene rather than the segments' direct children, so coins nested at any depth
  // are counted.
  for (engine::GameObject* o : scratch.PreOrder())
    if (o->GetComponent<game::Coin>()) ++facts.coins;
  // The loop goes over a copy of the list, so destroying a root cannot disturb it.
  const std::vector<engine::GameObject*> roots = scratch.Roots();
  for (engine::GameObject* r : roots) scratch.Destroy(r);
  return facts;
}

}  // namespace

// Every template the game ships is built, its road assembled, and checked against every rule,
// with the motion of the real scene's runners.
TEST(ShippedContent, EveryLevelTemplatePassesTheContentRules) {
  GameSceneFixture f;
  const game::RaceMotion motion = ContentCheck::MotionOf(f.Scene());
  EXPECT_GT(motion.TopSpeed(20.0f), 25.0f) << "falls count";
  // Started after the scene is up, so it counts the errors logged while the templates are built
  // and checked, not those of the scene's own start.
  testsupport::LogCapture log;
  std::vector<engine::Template> all = content::NormalLevels();
  for (const engine::Template& t : content::BonusLevels()) all.push_back(t);
  for (const engine::Template& level : all) {
    SCOPED_TRACE(level.name);
    const auto errors = ContentCheck::CheckLevelTemplate(level, motion);
    EXPECT_TRUE(errors.empty()) << Describe(errors);
  }
  EXPECT_EQ(log.Count(spdlog::level::err), 0);
}

TEST(ShippedContent, EverySegmentObstacleAndPickupPassesOnItsOwn) {
  GameSceneFixture f;
  const game::RaceMotion motion = ContentCheck::MotionOf(f.Scene());
  // Each of these is checked by itself, outside any level, so a failure points at the one template
  // at fault and not at a level that uses it.
  std::vector<engine::Template> templates{content::PartPickup(), content::RoadCoinTemplate(), content::FinishLine(),
                                          content::RunOutSegment().segment};
  for (const std::string& name : content::ObstacleNames()) templates.push_back(content::ObstacleNamed(name));
  for (const auto& s : content::SegmentTemplates()) templates.push_back(s.segment);
  for (const auto& s : content::BonusSegmentTemplates()) templates.push_back(s.segment);
  for (const engine::Template& t : templates) {
    SCOPED_TRACE(t.name);
    const auto errors = ContentCheck::CheckTemplate(t, motion);
    EXPECT_TRUE(errors.empty()) << Describe(errors);
  }
}

TEST(ShippedContent, TheGameSceneAndItsAssembledLevelPass) {
  // Created before the fixture, so errors logged while the scene loads count as well.
  testsupport::LogCapture log;
  GameSceneFixture f;
  f.Frames(3);  // the level spawns, builds its road and checks it
  EXPECT_TRUE(ContentCheck::CheckScene(f.Scene()).empty()) << Describe(ContentCheck::CheckScene(f.Scene()));
  engine::GameObject* level = f.Manager()->levelManager->currentLevel.Get();
  // Fatal on failure, since the level is dereferenced on the next line.
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(ContentCheck::CheckLevel(*level->GetComponent<game::Level>()).empty());
  EXPECT_EQ(log.Count(spdlog::level::err), 0);
}

// The shape of the game: enough levels, kinds and obstacles, harder as it goes, bonus levels
// short and rich in coins with nothing in the way.
TEST(ShippedContent, LevelsGrowHarderAndBonusLevelsAreShortCoinRichAndClear) {
  GameSceneFixture f;
  const auto normal = content::NormalLevels();
  const auto bonus = content::BonusLevels();
  ASSERT_GE(normal.size(), 12u);
  ASSERT_GE(bonus.size(), 3u);

  std::vector<LevelFacts> facts;
  for (const auto& t : normal) facts.push_back(FactsOf(t));
  // Neighbours may be equal, so a run of levels with the same counts passes; the checks after the
  // loop demand real growth between the first level and the last.
  for (size_t i = 1; i < facts.size(); ++i) {
    SCOPED_TRACE(normal[i].name);
    EXPECT_GE(facts[i].slots, facts[i - 1].slots) << "recipes never get shorter";
    EXPECT_GE(facts[i].Hazards(), facts[i - 1].Hazards()) << "ramps, obstacles and narrow bridges never get fewer";
  }
  EXPECT_GT(facts.back().slots, facts.front().slots);
  EXPECT_GT(facts.back().ramps, facts.front().ramps);
  EXPECT_GT(facts.back().obstacleSegments, facts.front().obstacleSegments);
  EXPECT_GT(facts.back().bridges, facts.front().bridges);

  float shortestNormal = 1e30f, sparsestBonus = 1e30f, richestNormal = 0.0f;
  for (const LevelFacts& n : facts) {
    shortestNormal = std::min(shortestNormal, n.length);
    // Coins per unit of road, so a long level does not look rich merely for having more road.
    richestNormal = std::max(richestNormal, n.coins / n.length);
  }
  for (const auto& t : bonus) {
    SCOPED_TRACE(t.name);
    const LevelFacts b = FactsOf(t);
    EXPECT_EQ(b.obstacleSegments, 0);
    EXPECT_LT(b.length, shortestNormal);
    sparsestBonus = std::min(sparsestBonus, b.coins / b.length);
  }
  // Comparing the poorest bonus level with the richest normal one settles every pair at once.
  EXPECT_GT(sparsestBonus, richestNormal) << "every bonus level is richer in coins than any normal level";

  // Every kind of segment appears in some recipe; the obstacle kinds each have variants.
  std::set<std::string> named;
  // The names come straight from each recipe, so the road is not assembled here. Bonus levels are
  // left out: a segment kind that appears in them alone would be reported as never played.
  for (const auto& t : normal) {
    engine::Scene scratch(engine::Engine::Get(), "recipe", -1);
    engine::Scene::ConstructionScope scope(scratch);
    engine::GameObject* root = scratch.CreateObject(t.name);
    t.build(*root);
    for (const std::string& n : root->GetComponent<game::Level>()->roadNames) named.insert(n);
    scratch.Destroy(root);
  }
  for (const auto& s : content::SegmentTemplates()) EXPECT_TRUE(named.count(s.myName)) << s.myName << " is never played";
  for (const std::string& name : content::ObstacleNames()) {
    const engine::Template o = content::ObstacleNamed(name);
    engine::Scene scratch(engine::Engine::Get(), "obstacle", -1);
    engine::Scene::ConstructionScope scope(scratch);
    engine::GameObject* root = scratch.CreateObject(o.name);
    o.build(*root);
    // Fewer than three variants in an obstacle's list fail, so a new obstacle kind has to bring at
    // least that many.
    EXPECT_GE(root->GetComponent<game::Obstacle>()->obstacles.size(), 3u) << o.name;
    scratch.Destroy(root);
  }
}
