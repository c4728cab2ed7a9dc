// The finish's rules on assembled levels: the player runs on for a second after the line and
// stopped rivals stand there, so the road past the line must hold them all safely.
#include <gtest/gtest.h>

#include <functional>

#include "content/Course.h"
#include "content/Layers.h"
#include "content/Obstacles.h"
#include "content/RoadGeometry.h"
#include "game/checks/ContentCheck.h"
#include "game/course/Level.h"
#include "game/course/Road.h"
#include "platform/core/Scene.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "tests/content/GameSceneFixture.h"

using namespace contenttest;
using engine::GameObject;
using engine::Vec3;
using game::ContentRule;

namespace {

// The defaults describe a run-out that the finish check accepts: 40 long, unbroken, walled on both
// sides and without an obstacle. Each case changes only what it tests, so a reported error can be
// put down to that change.
struct SegmentShape {
  float length = 40.0f;
  // A negative gapFrom means no gap. HandSegment looks at gapFrom alone, so a case that sets it
  // must also set gapTo to a larger distance within the length.
  float gapFrom = -1.0f, gapTo = -1.0f;  // a stretch without road
  bool leftWall = true, rightWall = true;
  bool hasObstacle = false;
  engine::Template obstacle;
  // Both points are made even when there is no obstacle. Their object names keep only the whole
  // part of the distance, so 28.0 becomes "Point 28", the name an expected error path uses.
  float pointA = 5.0f, pointB = 10.0f;  // distances of the placement points
};

// A straight segment along +Z built by hand, walls as straight boxes beside it.
game::RoadTemplate HandSegment(std::string name, SegmentShape shape) {
  game::RoadTemplate t;
  t.myName = name;
  // Name and shape are captured by value because the template is built after this function has
  // returned.
  t.segment = {"Segment " + name, [name, shape](GameObject& root) {
                 auto* path = root.AddComponent<engine::BezierPath>(engine::PathBuilder().Straight(shape.length).Build());
                 auto* road = root.AddComponent<game::Road>();
                 road->myName = name;
                 road->roadPath = path;
                 // With a gap from 15 to 19 on a length of 40, the road becomes two surfaces, 0 to
                 // 15 and 19 to 40. Without one, a single surface covers the whole path.
                 std::vector<std::pair<float, float>> solid{{0.0f, shape.length}};
                 if (shape.gapFrom >= 0.0f) solid = {{0.0f, shape.gapFrom}, {shape.gapTo, shape.length}};
                 int i = 0;
                 for (auto [from, to] : solid) {
                   GameObject* surface = root.GetScene().CreateObject("Surface " + std::to_string(i++), &root);
                   content::AttachRoadGeometry(*surface, content::BuildRoadGeometry(*path, content::kRoadWidth, 0.6f, from, to),
                                               engine::Vec4(1.0f), content::layers::kRoad);
                 }
                 // Side -1 is the left wall and +1 the right one, matching the "left" that the
                 // check names when the first is absent.
                 for (auto [side, wanted] : {std::pair{-1.0f, shape.leftWall}, std::pair{1.0f, shape.rightWall}}) {
                   if (!wanted) continue;
                   GameObject* wall = root.GetScene().CreateObject("Wall", &root);
                   // The centre lies at half the wall's height and half the segment's length, so
                   // the box starts at road level and runs beside the whole segment.
                   wall->GetTransform().SetLocalPosition(Vec3(side * 4.3f, 0.8f, shape.length * 0.5f));
                   wall->AddComponent<engine::BoxCollider>(Vec3(0.6f, 1.6f, shape.length));
                 }
                 road->hasObstacle = shape.hasObstacle;
                 road->obstacle = shape.obstacle;
                 road->candy = content::PartPickup();
                 for (float d : {shape.pointA, shape.pointB}) {
                   GameObject* point = root.GetScene().CreateObject("Point " + std::to_string(static_cast<int>(d)), &root);
                   // The path is straight along +Z, so a distance along it is also the local z of
                   // the point.
                   point->GetTransform().SetLocalPosition(Vec3(0, 0, d));
                   road->instPositions.push_back(point);
                 }
               }};
  return t;
}

// Starts from the defaults and lets the callback change single fields, so that a case can state
// its difference inside one expression.
SegmentShape Shape(const std::function<void(SegmentShape&)>& set) {
  SegmentShape s;
  set(s);
  return s;
}

// The shipped straight and run-out, changed one way.
engine::Template Changed(std::vector<std::string> recipe, std::function<void(game::Level&, GameObject&)> change) {
  // This name becomes the first part of every expected object path, as in "Finish Test/Segment
  // out".
  return {"Finish Test", [recipe, change](GameObject& root) {
            // The level is built first because the change needs the Level component and the root's
            // scene to exist. Swapping lastPath or adding to listRoad then alters a level that is
            // otherwise complete.
            content::LevelTemplate("unused", recipe).build(root);
            change(*root.GetComponent<game::Level>(), root);
          }};
}

// One level and the finish errors it must give. The object list is compared whole, so an extra
// error, a lacking one or a different order fails the case.
struct Case {
  const char* name;
  engine::Template level;
  std::vector<std::string> objects;  // where the finish errors are reported; empty: passes
  // The empty default is found in every string, so a case that leaves it out puts no demand on the
  // wording.
  const char* says = "";              // a piece of the first message
};

}  // namespace

TEST(FinishRules, TheRoadPastTheLineRunsOnWalledWithoutGroundObstacleOrGap) {
  GameSceneFixture f;
  // The motion comes from the assembled game scene, so the road is judged against the speeds the
  // game itself is set up with.
  const game::RaceMotion motion = game::ContentCheck::MotionOf(f.Scene());
  const auto keep = [](game::Level&, GameObject&) {};
  const Case cases[] = {
      {"the shipped run-out", Changed({"straight", "end"}, keep), {}},
      {"a hand-made run-out like it", Changed({"straight", "end"}, [](game::Level& l, GameObject&) { l.lastPath = HandSegment("out", SegmentShape{}); }), {}},
      {"too short",
       Changed({"straight", "end"}, [](game::Level& l, GameObject&) { l.lastPath = HandSegment("out", Shape([](SegmentShape& s) { s.length = 20.0f; })); }),
       {"Finish Test/Segment out"}, "runs on 20.00"},
      {"a gap past the line",
       Changed({"straight", "end"},
               [](game::Level& l, GameObject&) { l.lastPath = HandSegment("out", Shape([](SegmentShape& s) { s.gapFrom = 15.0f; s.gapTo = 19.0f; })); }),
       {"Finish Test/Segment out"}, "gap"},
      {"no wall on the left",
       Changed({"straight", "end"}, [](game::Level& l, GameObject&) { l.lastPath = HandSegment("out", Shape([](SegmentShape& s) { s.leftWall = false; })); }),
       {"Finish Test/Segment out"}, "left"},
      {"an obstacle may land past the line",
       Changed({"straight", "end"},
               [](game::Level& l, GameObject&) {
                 // Posts stand still and are accepted right before the line in the last case, yet
                 // here they are refused: past the line the obstacle's kind makes no difference.
                 l.lastPath = HandSegment("out", Shape([](SegmentShape& s) { s.hasObstacle = true; s.obstacle = content::PostsObstacle(); }));
               }),
       {"Finish Test/Segment out"}, "hasObstacle"},
      {"the ground within reach",
       Changed({"straight", "end"},
               [](game::Level&, GameObject& root) {
                 // The box is 2 high and centred at -2, so its top is at -1, below the road but
                 // near enough to be reported. The error names this object and not the run-out,
                 // which is unchanged.
                 GameObject* hill = root.GetScene().CreateObject("Raised Ground", &root);
                 hill->SetTag("Ground");
                 hill->GetTransform().SetLocalPosition(Vec3(0, -2.0f, 60.0f));
                 hill->AddComponent<engine::BoxCollider>(Vec3(30, 2, 10));
               }),
       {"Finish Test/Raised Ground"}, "ground"},
      {"a spinner placed right before the line",
       Changed({"straight", "spin", "end"},
               [](game::Level& l, GameObject&) {
                 // The recipe's "spin" is supplied here under the same name. Its points lie 22 and
                 // 2 units before the end of the 30 long segment, and only the nearer one, at 28,
                 // is reported.
                 l.listRoad.push_back(HandSegment("spin", Shape([](SegmentShape& s) { s.length = 30.0f; s.hasObstacle = true; s.obstacle = content::SpinnerObstacle(); s.pointA = 8.0f; s.pointB = 28.0f; })));
               }),
       {"Finish Test/Segment spin/Point 28"}, "moving obstacle"},
      {"a spinner well before the line",
       Changed({"straight", "spin", "end"},
               [](game::Level& l, GameObject&) {
                 // Moving the second point from 28 to 20 leaves 10 units to the segment's end,
                 // which is enough for the same spinner to pass.
                 l.listRoad.push_back(HandSegment("spin", Shape([](SegmentShape& s) { s.length = 30.0f; s.hasObstacle = true; s.obstacle = content::SpinnerObstacle(); s.pointA = 8.0f; s.pointB = 20.0f; })));
               }),
       {}},
      {"posts right before the line stand still",
       Changed({"straight", "spin", "end"},
               [](game::Level& l, GameObject&) {
                 // The point at 29 is nearer to the end than the refused spinner at 28, so this
                 // passes because posts do not move, not because of distance.
                 l.listRoad.push_back(HandSegment("spin", Shape([](SegmentShape& s) { s.length = 30.0f; s.hasObstacle = true; s.obstacle = content::PostsObstacle(); s.pointA = 8.0f; s.pointB = 29.0f; })));
               }),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto errors = game::ContentCheck::CheckLevelTemplate(c.level, motion);
    std::vector<std::string> named;
    for (const auto& e : errors) {
      // An error of another rule fails the case too, so the hand-made segments have to satisfy the
      // rest of the level check as well.
      EXPECT_EQ(e.rule, ContentRule::Finish) << e.message;
      named.push_back(e.object);
    }
    EXPECT_EQ(named, c.objects);
    // A passing case has no first error to read.
    if (!errors.empty()) {
      EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << errors[0].message;
    }
  }
}
