// The shipped course in play: moving obstacles, obstacles and pickups on a runner, the HUD's
// progress bar and bonus badge, and the walled run-out past the finish.
#include <gtest/gtest.h>

#include "content/Obstacles.h"
#include "content/RoadGeometry.h"
#include "game/body/BodyPart.h"
#include "game/course/Obstacle.h"
#include "game/course/ObstacleMotion.h"
#include "platform/path/PathBuilder.h"
#include "platform/ui/Image.h"
#include "tests/content/TestLevelFixture.h"

using namespace contenttest;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::GameState;

namespace {

// Null entries are skipped, and ActiveSelf looks at the part's own switch, so an inactive parent
// would not lower the count.
int PartsShown(GameObject& runner) {
  int n = 0;
  for (const auto& p : runner.GetComponent<game::Health>()->bodyParts)
    if (p && p->GetGameObject().ActiveSelf()) ++n;
  return n;
}

// Places an obstacle template showing one chosen variant.
GameObject* PlaceObstacle(TestLevelFixture& f, const engine::Template& tmpl, const std::string& variant, Vec3 at) {
  GameObject* o = f.Scene().Instantiate(tmpl, at, engine::kIdentityRotation);
  auto* obstacle = o->GetComponent<game::Obstacle>();
  // Only the list shrinks; the other variants stay in the scene as objects. A name that matches no
  // variant would leave the list empty.
  std::erase_if(obstacle->obstacles, [&](const engine::Ref<GameObject>& v) { return v->Name() != variant; });
  return o;
}

}  // namespace

TEST(Course, MovingObstaclesFollowTheStepClockAndStandStillWithoutSteps) {
  TestLevelFixture f({"straight", "straight", "end"});
  // Each row names the part that moves and then the variant that contains it, in the same order as
  // the templates in kinds.
  const char* const movers[][2] = {{"Spinner Arm", "Fast Spinner"}, {"Hammer Swing", "Quick Hammer"}, {"Wall", "One Wall"}};
  const engine::Template kinds[] = {content::SpinnerObstacle(), content::HammerObstacle(), content::SliderObstacle()};
  std::vector<GameObject*> parts;
  for (int i = 0; i < 3; ++i) {
    // In the camera's sight, so none of them rests.
    GameObject* o = PlaceObstacle(f, kinds[i], movers[i][1], Vec3(20.0f * i, 0, 100));
    // The search below accepts only active objects, so the obstacle first gets a frame to show its
    // variant.
    f.Frames(1);
    for (GameObject* d : f.Scene().PreOrder())
      if (d->Name() == movers[i][0] && d->IsDescendantOf(o) && d->ActiveInHierarchy()) parts.push_back(d);
  }
  // One match per obstacle is expected; a renamed part or variant would show up here and not as a
  // pose that fails to change.
  ASSERT_EQ(parts.size(), 3u);
  // Position and rotation are both recorded because a part may turn in place or slide without
  // turning, and either counts as motion.
  auto poses = [&] {
    std::vector<std::pair<Vec3, engine::Quat>> out;
    for (GameObject* p : parts) out.push_back({p->GetTransform().Position(), p->GetTransform().Rotation()});
    return out;
  };
  const auto before = poses();
  f.Seconds(0.3);
  const auto moved = poses();
  for (size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(parts[i]->Name());
    EXPECT_TRUE(moved[i].first != before[i].first || moved[i].second != before[i].second);
  }
  // The frames keep coming while the clock is stopped. No frame runs between taking moved and this
  // line, so the poses can be compared exactly, without a tolerance.
  f.engine.GetTime().SetTimeScale(0.0f);
  f.Seconds(0.5);
  EXPECT_EQ(poses(), moved) << "no step, no motion";
  f.engine.GetTime().SetTimeScale(1.0f);
}

TEST(Course, AnObstacleInTheWayCostsAPartAndAPickupBringsItBack) {
  TestLevelFixture f({"straight", "straight", "straight", "end"});
  GameObject* player = f.Player();
  // The posts stand at z 16 and the pickup at z 40, so the runner loses a part well before
  // reaching the one that restores it.
  PlaceObstacle(f, content::PostsObstacle(), "Three Posts", Vec3(0, 0, 16));
  f.Scene().Instantiate(content::PartPickup(), Vec3(0, 0, 40), engine::kIdentityRotation);
  f.RivalsLevelWithPlayer();  // no rival takes the pickup first
  f.Play();
  // Seven is the full set of parts. The minimum over the 120 frames is kept, not the count at the
  // end, because a pickup reached within that time would already have raised the count again.
  int fewest = 7;
  for (int i = 0; i < 120; ++i) {
    f.Frames();
    fewest = std::min(fewest, PartsShown(*player));
  }
  EXPECT_LT(fewest, 7) << "the middle post knocked a part off";
  f.Seconds(1.5);
  EXPECT_GT(PartsShown(*player), fewest) << "the pickup brought one back";
}

TEST(Course, TheProgressBarFillsOnTheWayToTheFinish) {
  TestLevelFixture f({"straight", "straight", "straight", "end"});
  f.StartRace();
  ASSERT_TRUE(f.Manager()->CheckState(GameState::Play));
  auto* fill = f.FindAnywhere("Progress Fill")->GetComponent<engine::Image>();
  // The bar is read right after the start, so the check measures its growth over two seconds and
  // does not depend on where it begins. Staying below 1 shows that the race is still short of the
  // finish.
  const float early = fill->fillAmount;
  f.Seconds(2.0);
  EXPECT_GT(fill->fillAmount, early + 0.1f);
  EXPECT_LT(fill->fillAmount, 1.0f);
}

TEST(Course, TheBonusBadgeShowsOnBonusLevelsOnly) {
  for (int session : {1, 3}) {
    SCOPED_TRACE(session);
    // The session is stored before the fixture is built, so the scene finds it when it loads. A
    // new storage on each pass keeps session 1 from affecting session 3.
    auto storage = std::make_shared<engine::Storage>();
    storage->Prefs().SetInt("Session", session);
    storage->Prefs().SetInt("LevelUp", 1);
    GameSceneFixture f(content::kGameScene, storage);
    f.Seconds(0.5);
    ASSERT_TRUE(f.Shown(game::Panels::HUDPanel));
    const bool bonus = session == 3;
    EXPECT_EQ(f.Manager()->levelManager->IsBonusLevel(), bonus);
    EXPECT_EQ(f.FindAnywhere("Bonus Badge")->ActiveInHierarchy(), bonus);
  }
}

TEST(Course, PastTheLineTheWalledRunOutHoldsARunnerSteeringHard) {
  TestLevelFixture f({"straight", "end"});
  const float line = f.Scene().Find("Finish Line")->GetTransform().Position().z;
  f.Play();
  // The run stops 3 units short of the line so that the drag starts on the road before it. The
  // limit of 600 frames, ten seconds, keeps a stuck runner from hanging the test.
  for (int i = 0; i < 600 && f.Player()->GetTransform().Position().z < line - 3.0f; ++i) f.Frames();
  // Just before the line, a hard drag to the right: the runner heads for the side of the road.
  engine::Input& input = engine::Input::Get();
  input.InjectPointerDown(Vec2(100, 400));
  f.Frames();
  // Ten moves of 8 px, one per frame, take the pointer from 100 to 180, so the drag arrives as a
  // gradual motion and not as one jump.
  for (int i = 1; i <= 10; ++i) {
    input.InjectPointerMove(Vec2(100.0f + 8.0f * i, 400));
    f.Frames();
  }
  // The pointer stays down for these three seconds, so the runner crosses the line and enters the
  // run-out with the drag unreleased.
  f.Seconds(3.0);
  input.InjectPointerUp(Vec2(500, 400));
  f.Frames();
  EXPECT_TRUE(f.Manager()->CheckState(GameState::Completed)) << "never on the ground";
  EXPECT_GT(f.Player()->GetTransform().Position().z, line);
  EXPECT_GT(f.Player()->GetTransform().Position().y, -1.0f);
  // The road is centred on x 0 here, so half its width is the distance from the middle to either
  // edge.
  EXPECT_LT(std::abs(f.Player()->GetTransform().Position().x), content::kRoadWidth * 0.5f);
}

TEST(Course, HillsAndTheBridgeAreRunWithoutLeavingTheGround) {
  TestLevelFixture f({"straight", "hills", "bridge", "hillsPosts", "end"});
  f.Play();
  bool jumped = false;
  // The run lasts at most 1200 frames, twenty seconds, and ends sooner if the race leaves the Play
  // state.
  for (int i = 0; i < 20 * 60 && f.Manager()->CheckState(GameState::Play); ++i) {
    f.Frames();
    // The flag is gathered on every frame because a short hop could begin and end long before the
    // final check.
    jumped |= f.Player()->GetComponent<game::PlayerController>()->jump;
  }
  EXPECT_FALSE(jumped) << "the bumps are gentle enough to keep a runner's feet on the road";
  EXPECT_FALSE(f.Manager()->CheckState(GameState::GameOver));
}

// The rivals steer by heading alone; unseen walls lead them over narrow bridges and jumps and
// keep them on the road. With the player standing at the start they run the road alone.
TEST(Course, RivalsAreKeptOnTheRoadOverBridgesAndJumps) {
  TestLevelFixture f({"straight", "plankRight", "thinPlank", "bigRamp", "twistBridge", "fan", "curveLeft", "end"});
  // The speed is cleared before Play, so the player never gets moving and cannot end the race
  // ahead of the rivals.
  f.Player()->GetComponent<game::Health>()->speed = 0.0f;
  f.Play();
  // The lowest height of any rival over the whole run is kept, since one that fell and was put
  // back would look fine at the end. The limit of -4 leaves one unit below the landing at -3.
  float lowest = 0.0f;
  for (int i = 0; i < 40 * 60; ++i) {
    f.Frames();
    for (GameObject* r : f.Rivals()) lowest = std::min(lowest, r->GetTransform().Position().y);
  }
  EXPECT_GT(lowest, -4.0f) << "no rival fell (the jump lands 3 below its start)";
  // Roads are numbered in the order they were created, so the last index is the "end" segment, and
  // a rival whose current road has that index has run the whole course.
  const int last = static_cast<int>(f.TheLevel()->createdRoads.size()) - 1;
  for (GameObject* r : f.Rivals())
    EXPECT_EQ(f.TheLevel()->IndexOfRoad(r->GetComponent<game::Distance>()->roadPath.Get()), last) << r->Name() << " finished";
}

// Stretches of one segment built between the same distance meet without a gap, on a bend too
// (a gap of a sample throws a runner into a jump that costs it a part).
TEST(Course, StretchesOfRoadMeetWithoutAGap) {
  GameSceneFixture f;
  GameObject* o = f.Scene().CreateObject("Bent Path");
  auto* path = o->AddComponent<engine::BezierPath>(engine::PathBuilder().Straight(8.3f).Arc(30, 60, engine::Turn::Right).Build());
  // The cut lies at 26.0 along the path, 17.7 past the end of the straight, so the two stretches
  // meet inside the bend.
  const float at = 8.3f + 17.7f;
  const content::RoadGeometry before = content::BuildRoadGeometry(*path, 8.0f, 0.6f, 0.0f, at);
  const content::RoadGeometry after = content::BuildRoadGeometry(*path, 1.4f, 0.6f, at);
  // The lines below read two points from each end of these lists, so a shorter list has to stop
  // the test here.
  ASSERT_GE(before.walkPositions.size(), 2u);
  ASSERT_GE(after.walkPositions.size(), 2u);
  // The points come in pairs across the road. The stretches are built with 8.0 and 1.4, so their
  // edges need not coincide; averaging a pair gives the middle, which must be the same for both.
  const Vec3 endMiddle = (before.walkPositions.rbegin()[0] + before.walkPositions.rbegin()[1]) * 0.5f;
  const Vec3 startMiddle = (after.walkPositions[0] + after.walkPositions[1]) * 0.5f;
  EXPECT_LT(glm::length(endMiddle - startMiddle), 1e-4f);
  // No end distance was given for the second stretch, so its last pair should lie at the end of
  // the curve.
  const Vec3 far = (after.walkPositions.rbegin()[0] + after.walkPositions.rbegin()[1]) * 0.5f;
  EXPECT_LT(glm::length(far - path->Curve().EndPoint()), 1e-3f) << "the last stretch runs to the end";
}
