// The shipped game with one content rule broken at a time, each in the real content it would
// be broken in (the runners, the level templates and their segments, the finish line, the
// chest room, the panels), played by the program's headless loop with its bot through a race
// and the chest room that follows it: the break is reported as a clear content error naming the
// rule and the object, and the game plays on instead of crashing or hanging.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Obstacles.h"
#include "content/Scenes.h"
#include "game/body/ColorChanger.h"
#include "game/body/Health.h"
#include "game/body/BodyPart.h"
#include "game/checks/ContentCheck.h"
#include "game/course/Level.h"
#include "game/course/Obstacle.h"
#include "game/course/Road.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/Prize.h"
#include "game/rewards/SpreadCollectable.h"
#include "game/screens/NameTag.h"
#include "game/skins/SkinManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "tests/app/HeadlessLaunch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Template;
using game::ContentRule;

// ---- Finding the shipped content in the built game scene -------------------------------------

GameObject* Named(Scene& scene, const std::string& name) {
  for (GameObject* o : scene.PreOrder())
    if (o->Name() == name) return o;
  ADD_FAILURE() << "the game scene has no '" << name << "'";
  return nullptr;
}

template <class T>
T* First(Scene& scene) {
  for (GameObject* o : scene.PreOrder())
    if (T* c = o->GetComponent<T>()) return c;
  ADD_FAILURE() << "the game scene has no such component";
  return nullptr;
}

GameObject* PartOf(Scene& scene, const std::string& runner, const std::string& part) {
  GameObject* r = Named(scene, runner);
  return r ? r->FindChild(part) : nullptr;
}

game::BodyPart* BodyPartOf(Scene& scene, const std::string& runner, const std::string& part) {
  GameObject* o = PartOf(scene, runner, part);
  return o ? o->GetComponent<game::BodyPart>() : nullptr;
}

game::Health* HealthOf(Scene& scene, const std::string& runner) {
  GameObject* r = Named(scene, runner);
  return r ? r->GetComponent<game::Health>() : nullptr;
}

Template Then(Template t, std::function<void(GameObject&)> after) {
  return {t.name, [build = t.build, after](GameObject& root) {
            if (build) build(root);
            after(root);
          }};
}

// Every level template the level manager may play, changed after it is built.
void EveryLevel(Scene& scene, std::function<void(game::Level&)> change) {
  auto* levels = First<game::LevelManager>(scene);
  for (std::vector<Template>* list : {&levels->levels, &levels->bonusLevels})
    for (Template& t : *list) t = Then(t, [change](GameObject& root) { change(*root.GetComponent<game::Level>()); });
}

// Every segment template of that kind in every level, changed after it is built.
void EverySegment(Scene& scene, const std::string& kind, std::function<void(GameObject&)> change) {
  EveryLevel(scene, [kind, change](game::Level& level) {
    for (game::RoadTemplate& road : level.listRoad)
      if (road.myName == kind) road.segment = Then(road.segment, change);
  });
}

struct Breakage {
  const char* name;
  ContentRule rule;
  std::function<void(Scene&)> apply;
  // Run once in the race: what the broken content meets in play (the part knocked off).
  std::function<void(Scene&)> provoke = {};
};

// Knocks a part off as an obstacle would, rope strand and all.
std::function<void(Scene&)> KnockOff(const char* runner, const char* part) {
  return [runner, part](Scene& s) {
    if (game::BodyPart* p = BodyPartOf(s, runner, part)) p->Hide(true, 1.0f);
  };
}

const Breakage kBreakages[] = {
    {"a body part without its rope point", ContentRule::RopePoint,
     [](Scene& s) { BodyPartOf(s, "Player", "Head")->ropePos.Reset(); }, KnockOff("Player", "Head")},
    {"a body part on a layer that meets everything", ContentRule::BodyPartLayer,
     [](Scene& s) { PartOf(s, "Player", "LeftLeg")->SetLayer(0); }, KnockOff("Player", "LeftLeg")},
    {"a Road collider outside any segment", ContentRule::RoadCollider,
     [](Scene& s) {
       EveryLevel(s, [](game::Level& level) {
         GameObject* verge = level.GetScene().CreateObject("Verge", &level.GetGameObject());
         verge->SetTag("Road");
         verge->AddComponent<engine::BoxCollider>(engine::Vec3(2.0f))->SetTrigger(true);
       });
     }},
    {"two runners with one id", ContentRule::PlayerId, [](Scene& s) { HealthOf(s, "Rival 1")->playerId = 1; },
     KnockOff("Rival 1", "RightLeg")},
    {"an obstacle without variants", ContentRule::ObstacleVariants,
     [](Scene& s) {
       EverySegment(s, "posts", [](GameObject& segment) {
         auto* road = segment.GetComponent<game::Road>();
         road->obstacle = Then(road->obstacle, [](GameObject& o) { o.GetComponent<game::Obstacle>()->obstacles.clear(); });
       });
     }},
    {"an obstacle segment with one placement point", ContentRule::PlacementPoints,
     [](Scene& s) {
       EverySegment(s, "posts", [](GameObject& segment) { segment.GetComponent<game::Road>()->instPositions.resize(1); });
     }},
    {"a runner without body parts", ContentRule::HealthParts, [](Scene& s) { HealthOf(s, "Rival 2")->bodyParts.clear(); }},
    {"body parts that are each other's children", ContentRule::BodyPartCycle,
     [](Scene& s) {
       game::BodyPart* chest = BodyPartOf(s, "Player", "Chest");
       game::BodyPart* head = BodyPartOf(s, "Player", "Head");
       chest->children = {head};
       head->children = {chest};
     },
     KnockOff("Player", "Chest")},
    {"a rival's palette of one colour", ContentRule::Palette,
     [](Scene& s) { Named(s, "Rival 1")->GetComponent<game::ColorChanger>()->colors.resize(1); }},
    {"a recipe naming no segment", ContentRule::RecipeName,
     [](Scene& s) { EveryLevel(s, [](game::Level& level) { level.roadNames[1] = "nowhere"; }); }},
    {"a hand inside the chest that the chest does not know", ContentRule::NestedPart,
     [](Scene& s) { PartOf(s, "Player", "RightHand")->SetParent(PartOf(s, "Player", "Chest")); },
     KnockOff("Player", "Chest")},
    {"two right hands", ContentRule::BodyKinds,
     [](Scene& s) { BodyPartOf(s, "Player", "LeftHand")->bodyParts = game::BodyParts::rightHand; },
     KnockOff("Player", "LeftHand")},
    {"a finish line too thin to catch a runner", ContentRule::TriggerThickness,
     [](Scene& s) {
       EveryLevel(s, [](game::Level& level) {
         level.finishLine = Then(level.finishLine, [](GameObject& line) {
           auto* box = line.FindChild("Finish Volume")->GetComponent<engine::BoxCollider>();
           box->SetSize(engine::Vec3(box->Size().x, box->Size().y, 0.2f));
         });
       });
     }},
    {"bonus levels on without any", ContentRule::BonusLevels,
     [](Scene& s) { First<game::LevelManager>(s)->bonusLevels.clear(); }},
    {"a repeat range of one level", ContentRule::RandomIndex,
     [](Scene& s) {
       auto* levels = First<game::LevelManager>(s);
       levels->randomIndex = static_cast<int>(levels->levels.size()) - 1;
     }},
    {"a chest room of eight chests", ContentRule::Chests, [](Scene& s) { First<game::ChestPanel>(s)->chests.pop_back(); }},
    {"a chest without a normal prize", ContentRule::ChestPrizes,
     [](Scene& s) {
       // The last chest, which the last key opens: the room then leaves by itself.
       auto& prizes = First<game::ChestPanel>(s)->chests.back()->prizes;
       std::erase_if(prizes, [](const game::ChestUI::PrizePiece& p) { return p.type == game::PrizeType::Normal; });
     }},
    {"a prize drawn from an empty range", ContentRule::PrizeRange,
     [](Scene& s) {
       for (auto& chest : First<game::ChestPanel>(s)->chests)
         for (auto& piece : chest->prizes)
           if (piece.type == game::PrizeType::Normal)
             piece.prefab = Then(piece.prefab, [](GameObject& o) {
               auto* prize = o.GetComponent<game::Prize>();
               prize->minRange = 50;
               prize->maxRange = 20;
             });
     }},
    {"a coin burst of minus one coin", ContentRule::SpawnCount,
     [](Scene& s) { First<game::SpreadCollectable>(s)->spawnCount = -1; }},
    {"coins flying to a target that cannot take them", ContentRule::CoinTarget,
     [](Scene& s) {
       auto* burst = First<game::SpreadCollectable>(s);
       burst->targetObject = &burst->GetGameObject();
     }},
    {"a name tag with two flags", ContentRule::NameTags, [](Scene& s) { First<game::NameTag>(s)->flag.resize(2); }},
    {"a skin manager without skins", ContentRule::Skins, [](Scene& s) { First<game::SkinManager>(s)->skins.clear(); }},
    {"a pickup past the finish line", ContentRule::Finish,
     [](Scene& s) {
       EveryLevel(s, [](game::Level& level) {
         level.lastPath.segment = Then(level.lastPath.segment, [](GameObject& runOut) {
           GameObject* pickup = runOut.GetScene().CreateObject("Stray Pickup", &runOut);
           pickup->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.0f, 12.0f));
           content::PartPickup().build(*pickup);
         });
       });
     }},
};

// Test names and failure messages show the case by its name.
void PrintTo(const Breakage& c, std::ostream* os) { *os << c.name; }

class BrokenContent : public testing::TestWithParam<Breakage> {};

TEST_P(BrokenContent, IsOneClearErrorAndTheGamePlaysOn) {
  const Breakage& b = GetParam();
  testsupport::TempDir dir;
  {
    // Two keys: the race brings the third, and the chest room opens after it.
    engine::Storage storage(engine::ResolveDataFolder(dir.Str(), engine::Environment::FromMap({})));
    storage.Prefs().SetInt("Key", 2);
  }
  app::Options options = apptest::HeadlessOptions(1);
  options.frames = 60 * 150;  // well past one race and its rewards
  testsupport::LogCapture log;
  int frame = 0;
  const apptest::Launch launch = apptest::PlayHeadless(
      dir.Str(), options,
      [&b](Scene& scene) {
        content::BuildGameScene(scene);
        b.apply(scene);
      },
      [&] {
        // Ten seconds in: the race is on.
        if (++frame == 600 && b.provoke) b.provoke(*engine::Engine::Get().ActiveScene());
      });
  EXPECT_EQ(launch.status, 0) << "the race ended and its end screen led on\n" << launch.out;
  const apptest::Output out = apptest::ParseOutput(launch.out);
  EXPECT_EQ(out.races.size(), 1u) << launch.out;

  const std::string tag = std::string("content error (") + game::ContentRuleName(b.rule) + ") at '";
  EXPECT_GE(log.Count(spdlog::level::err, tag), 1) << "the break is reported under its rule";
  for (const testsupport::LoggedLine& line : log.Lines()) {
    if (line.level >= spdlog::level::err && line.text.find("content error (") != std::string::npos) {
      EXPECT_NE(line.text.find(tag), std::string::npos) << "only the broken rule is reported: " << line.text;
    }
  }
}

// A prize template that builds no prize breaks no content rule, but the chest opened on it has
// nothing to hand over: the bot must not wait for it, and the room still leads on.
TEST(BrokenContent, AChestWhosePrizeHoldsNothingDoesNotHoldUpTheRoom) {
  testsupport::TempDir dir;
  {
    engine::Storage storage(engine::ResolveDataFolder(dir.Str(), engine::Environment::FromMap({})));
    storage.Prefs().SetInt("Key", 2);
  }
  // Two races: the chest room after the first must have led on for the second to end.
  app::Options options = apptest::HeadlessOptions(2);
  options.frames = 60 * 300;
  const apptest::Launch launch = apptest::PlayHeadless(dir.Str(), options, [](Scene& scene) {
    content::BuildGameScene(scene);
    for (auto& chest : First<game::ChestPanel>(scene)->chests)
      for (auto& piece : chest->prizes) piece.prefab = Template{piece.prefab.name, [](GameObject&) {}};
  });
  EXPECT_EQ(launch.status, 0) << launch.out;
  const apptest::Output out = apptest::ParseOutput(launch.out);
  EXPECT_EQ(out.chests.size(), 1u) << "the chest room ended\n" << launch.out;
}

INSTANTIATE_TEST_SUITE_P(Rules, BrokenContent, testing::ValuesIn(kBreakages),
                         [](const testing::TestParamInfo<Breakage>& info) {
                           std::string name = game::ContentRuleName(info.param.rule);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace

// A fault is one error at each load of the game scene, in the content check's words, however
// many parts of the game meet it.
TEST(BrokenContent, EachFaultIsOneErrorPerLoad) {
  struct Case {
    const char* name;
    ContentRule rule;
    std::function<void(Scene&)> apply;
    const char* says;  // part of the error's text
    int session;       // stored before the run: 3 makes the first race a bonus race
  };
  const Case cases[] = {
      {"a recipe naming no segment", ContentRule::RecipeName,
       [](Scene& s) { EveryLevel(s, [](game::Level& level) { level.roadNames[1] = "nowhere"; }); }, "'nowhere'", 1},
      {"an empty recipe", ContentRule::RecipeName,
       [](Scene& s) { EveryLevel(s, [](game::Level& level) { level.roadNames.clear(); }); }, "last segment alone", 1},
      {"bonus levels on without any, a bonus race due", ContentRule::BonusLevels,
       [](Scene& s) { First<game::LevelManager>(s)->bonusLevels.clear(); }, "no bonus level", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    {
      engine::Storage storage(engine::ResolveDataFolder(dir.Str(), engine::Environment::FromMap({})));
      storage.Prefs().SetInt("Session", c.session);
    }
    app::Options options = apptest::HeadlessOptions(2);
    options.frames = 60 * 200;
    testsupport::LogCapture log;
    // Errors counted against the load of the game scene they came after.
    std::vector<std::vector<std::string>> perLoad;
    engine::Ref<game::GameManager> scene;
    size_t seen = 0;
    const apptest::Launch launch = apptest::PlayHeadless(
        dir.Str(), options,
        [&c](Scene& scene) {
          content::BuildGameScene(scene);
          c.apply(scene);
        },
        [&] {
          if (game::GameManager* gm = game::GameManager::Instance(); gm && !scene.Is(gm)) {
            scene = gm;
            perLoad.emplace_back();
          }
          for (; seen < log.Lines().size(); ++seen)
            if (log.Lines()[seen].level >= spdlog::level::err && !perLoad.empty())
              perLoad.back().push_back(log.Lines()[seen].text);
        });
    EXPECT_EQ(launch.status, 0) << launch.out;
    // The last load is the one the run ends on, before its level is even built.
    EXPECT_GE(perLoad.size(), 3u);
    if (!perLoad.empty()) perLoad.pop_back();
    const std::string tag = std::string("content error (") + game::ContentRuleName(c.rule) + ") at '";
    for (size_t load = 0; load < perLoad.size(); ++load) {
      SCOPED_TRACE("load " + std::to_string(load + 1));
      EXPECT_EQ(perLoad[load].size(), 1u) << testing::PrintToString(perLoad[load]);
      if (perLoad[load].empty()) continue;
      EXPECT_NE(perLoad[load][0].find(tag), std::string::npos) << perLoad[load][0];
      EXPECT_NE(perLoad[load][0].find(c.says), std::string::npos) << perLoad[load][0];
    }
  }
}
