/*
 * Places road segments in a bare engine and checks where they put obstacles and pickups, what
 * Setup records about their heading, and how an obstacle chooses the variant it shows. A segment
 * is copied, set up, given its level and added to the level's list before a frame runs, because
 * the placing happens during frames. The engines get fixed seeds, so the random draws repeat from
 * run to run.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/course/Level.h"
#include "game/course/Obstacle.h"
#include "game/course/Road.h"
#include "platform/core/Engine.h"
#include "platform/math/Rotation.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathBuilder.h"
#include "tests/support/LogCapture.h"

using engine::Vec3;

namespace {

// A straight segment 20 long along its +Z, with placement points at 5 and 15.
engine::Template Segment(bool hasObstacle, int points = 2) {
  // Captured by value, because the builder runs when the template is instantiated, after this
  // function has returned.
  return {"Segment", [hasObstacle, points](engine::GameObject& root) {
            engine::Scene& scene = root.GetScene();
            auto* road = root.AddComponent<game::Road>();
            road->myName = "Straight";
            road->hasObstacle = hasObstacle;
            road->roadPath =
                scene.CreateObject("Path", &root)->AddComponent<engine::BezierPath>(engine::PathBuilder().Straight(20).Build());
            // The empty builders are enough: tests find the placed objects by name and position.
            road->obstacle = {"Obstacle", [](engine::GameObject&) {}};
            road->candy = {"Candy", [](engine::GameObject&) {}};
            for (int i = 0; i < points; ++i) {
              engine::GameObject* p = scene.CreateObject(i == 0 ? "PointA" : "PointB", &root);
              p->GetTransform().SetLocalPosition(Vec3(i == 0 ? -1.5f : 1.5f, 0, i == 0 ? 5.0f : 15.0f));
            }
            road->instPositions.clear();
            // Takes every child but the path, so index 0 is PointA and index 1 is PointB. The
            // placement test relies on that order.
            for (engine::GameObject* c : root.Children())
              if (c->Name() != "Path") road->instPositions.push_back(c);
          }};
}

struct RoadFixture {
  // The seed matters to the test that compares the engine's random numbers with a fresh generator:
  // both must use 5.
  engine::Engine engine{5};
  engine::Scene& scene = engine.ReplaceScene("road", 0);
  // Members are initialised in the order they are declared. MakeLevel uses scene, and scene comes
  // from engine, so these three must keep their order.
  game::Level* level = MakeLevel();

  // A level that places segments only as the fixture says: its own assembly is switched off.
  game::Level* MakeLevel() {
    auto* l = scene.CreateObject("Level")->AddComponent<game::Level>();
    l->SetEnabled(false);
    return l;
  }

  // Places a segment the way the level does: copy, Setup, level, then the road list.
  game::Road* Place(const engine::Template& t, Vec3 at, engine::Quat rotation = engine::kIdentityRotation) {
    game::Road* road = scene.Instantiate(t, at, rotation, &level->GetGameObject())->GetComponent<game::Road>();
    road->Setup();
    road->level = level;
    level->createdRoads.push_back(road->roadPath);
    return road;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Searches only objects without a parent. Placed obstacles and pickups are expected there, not
  // under their segment.
  std::vector<engine::GameObject*> Roots(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : scene.Roots())
      if (o->Name() == name) out.push_back(o);
    return out;
  }
};

bool Near(Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; }

}  // namespace

TEST(RoadTest, SegmentsPlaceAnObstacleAndAPickupOnTheirTwoPoints) {
  RoadFixture f;
  const engine::Quat turned = engine::EulerRotation(Vec3(0, 90, 0));
  std::vector<game::Road*> roads;
  // The segments are 20 long and stand 100 apart, so a position can match a point of one segment
  // only.
  for (int i = 0; i < 60; ++i) roads.push_back(f.Place(Segment(true), Vec3(100.0f * static_cast<float>(i), 0, 0), turned));
  f.Frames(1);

  EXPECT_FALSE(roads[0]->hasObstacle) << "the first segment is cleared";
  std::map<int, int> obstaclesAtA;
  int carrying = 0;
  for (size_t i = 0; i < roads.size(); ++i) {
    const Vec3 a = roads[i]->instPositions[0]->GetTransform().Position();
    const Vec3 b = roads[i]->instPositions[1]->GetTransform().Position();
    int obstacle = 0, candy = 0;
    bool obstacleAtA = false;
    for (engine::GameObject* o : f.Roots("Obstacle")) {
      if (Near(o->GetTransform().Position(), a) || Near(o->GetTransform().Position(), b)) {
        ++obstacle;
        obstacleAtA = Near(o->GetTransform().Position(), a);
        EXPECT_EQ(o->GetTransform().Rotation(), turned) << "placed with the point's rotation";
        EXPECT_EQ(o->Parent(), nullptr);
      }
    }
    for (engine::GameObject* o : f.Roots("Candy"))
      if (Near(o->GetTransform().Position(), a) || Near(o->GetTransform().Position(), b)) ++candy;
    if (i == 0) {
      EXPECT_EQ(obstacle + candy, 0);
      continue;
    }
    EXPECT_EQ(obstacle, candy) << "an obstacle always comes with a pickup";
    ASSERT_LE(obstacle, 1);
    if (obstacle) {
      ++carrying;
      // The bool serves as the key: 1 counts obstacles at the first point, 0 those at the second.
      ++obstaclesAtA[obstacleAtA];
    }
  }
  // 59 eligible segments at 80 %: a seeded draw, well inside what chance allows.
  EXPECT_GE(carrying, 38);
  // The expected number is 59 · 0.8 = 47.2 with a standard deviation of √(59 · 0.8 · 0.2), about
  // 3.1, so both bounds lie roughly three deviations out.
  EXPECT_LE(carrying, 56);
  EXPECT_GE(obstaclesAtA[1], 10) << "either point takes the obstacle";
  EXPECT_GE(obstaclesAtA[0], 10);
}

TEST(RoadTest, SegmentWithoutObstacleDrawsNothing) {
  RoadFixture f;
  f.Place(Segment(false), Vec3(0.0f));
  // Without an obstacle, having no placement points is allowed too.
  f.Place(Segment(false, 0), Vec3(0, 0, 20));
  f.Frames(2);
  EXPECT_TRUE(f.Roots("Obstacle").empty());
  // Has the same seed as the fixture's engine, so the two first values agree only if the segments
  // have drawn nothing.
  engine::Random fresh(5);
  EXPECT_EQ(f.engine.GameRandom().NextU32(), fresh.NextU32()) << "no random value drawn";
}

TEST(RoadTest, GetRandomBoolAtTheEnds) {
  RoadFixture f;
  game::Road* road = f.Place(Segment(false), Vec3(0.0f));
  // If 0 or 100 were off by one percent, 2000 draws would miss it with a chance of 0.99^2000,
  // about 2 in a billion.
  for (int i = 0; i < 2000; ++i) {
    ASSERT_FALSE(road->GetRandomBool(0));
    ASSERT_TRUE(road->GetRandomBool(100));
  }
}

TEST(RoadTest, FaultySegmentsPlaceNothingAndSaySo) {
  RoadFixture f;
  testsupport::LogCapture log;
  // Placed only to be first. The first segment is cleared of its obstacle and reports nothing, so
  // the one after it gets to the test of its points.
  f.Place(Segment(true), Vec3(0.0f));           // the first one
  f.Place(Segment(true, 1), Vec3(0, 0, 20));    // one placement point
  engine::GameObject* stray = f.scene.Instantiate(Segment(true), Vec3(0, 0, 40), engine::kIdentityRotation);
  stray->GetComponent<game::Road>()->Setup();   // never given a level
  f.Frames(2);
  EXPECT_TRUE(f.Roots("Obstacle").empty());
  EXPECT_TRUE(f.Roots("Candy").empty());
  // One error for the single point and one for the missing level. Two frames have run, so a faulty
  // segment reports once and not in every frame.
  EXPECT_EQ(log.Count(spdlog::level::err), 2);
  EXPECT_TRUE(log.Contains("no level"));
}

TEST(RoadTest, SetupRecordsTheHeadingAtTheEnd) {
  RoadFixture f;
  game::Road* road = f.Place(Segment(false), Vec3(0.0f));
  // The looping rule makes the length itself the start again, so the heading runs from ten
  // before the end back to the start.
  EXPECT_TRUE(Near(road->direction, Vec3(0, 0, -1)));
  // The path is 20 long, so the heading runs from z = 10 to z = 0, which normalises to (0, 0, -1).
  // rot must turn +Z onto it. Comparing the turned vector avoids comparing quaternions, where q
  // and -q are the same rotation.
  EXPECT_LT(glm::distance(road->rot * Vec3(0, 0, 1), Vec3(0, 0, -1)), 1e-4f);
}

TEST(ObstacleTest, ShowsExactlyOneVariant) {
  std::map<int, int> shown;
  // A new engine for each seed gives 30 separate draws that are the same in every run.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    engine::Engine engine(seed);
    engine::Scene& scene = engine.ReplaceScene("obstacle", 0);
    engine::Template t{"Obstacle", [](engine::GameObject& root) {
                         auto* obstacle = root.AddComponent<game::Obstacle>();
                         for (int i = 0; i < 3; ++i) {
                           engine::GameObject* v = root.GetScene().CreateObject("Variant" + std::to_string(i), &root);
                           // All variants start hidden, so one found active later was switched on
                           // by the obstacle.
                           v->SetActive(false);
                           obstacle->obstacles.push_back(v);
                         }
                       }};
    engine::GameObject* o = scene.Instantiate(t);
    engine.RunFrame(1.0 / 60.0);
    int active = 0;
    for (int i = 0; i < 3; ++i)
      if (o->GetChild(i)->ActiveSelf()) {
        ++active;
        ++shown[i];
      }
    EXPECT_EQ(active, 1);
  }
  // A variant gets an entry only when it was shown, so three entries mean all three appeared. With
  // even odds, a given variant would be absent from 30 draws with a chance of (2/3)^30, about 5 in
  // a million.
  EXPECT_EQ(shown.size(), 3u) << "every variant turns up";
}

TEST(ObstacleTest, NoVariantsIsAnErrorNotACrash) {
  engine::Engine engine(1);
  engine::Scene& scene = engine.ReplaceScene("obstacle", 0);
  testsupport::LogCapture log;
  scene.CreateObject("Empty")->AddComponent<game::Obstacle>();
  // The choice is made once frames run, so the error for the empty list appears here and not when
  // the component is added.
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(log.Count(spdlog::level::err), 1);
}
