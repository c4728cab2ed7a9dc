/*
 * Checks how far a runner is measured along the road and how the progress bar fills. The distance
 * tests lay straight segments end to end and let a body roll through their trigger volumes,
 * comparing the tracked distance with the runner's own z. The slider tests place a player and a
 * target by hand on the z axis. Both depend on the game state: values are taken up front, change
 * during Play and hold outside it, so the order of placing, running a frame and calling Play
 * matters.
 */
#include <gtest/gtest.h>

#include "game/course/Distance.h"
#include "game/course/LevelSlider.h"
#include "game/course/Road.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "tests/game/body/HandBuiltRaceFixture.h"

using engine::Vec3;
using racetest::HandBuiltRaceFixture;
using racetest::Runner;

namespace {

// A straight segment 20 long along +Z from `start`, its volume tagged "Road" on a child.
game::Road* AddSegment(HandBuiltRaceFixture& f, Vec3 start) {
  engine::Scene& scene = f.Scene();
  engine::Scene::ConstructionScope scope(scene);
  engine::GameObject* root = scene.CreateObject("Segment");
  root->GetTransform().SetPosition(start);
  auto* road = root->AddComponent<game::Road>();
  road->roadPath = scene.CreateObject("Path", root)->AddComponent<engine::BezierPath>(engine::PathBuilder().Straight(20).Build());
  engine::GameObject* volume = scene.CreateObject("Volume", root);
  volume->SetTag("Road");
  // The box is 20 deep and centred 10 ahead of the root, so it covers the path from end to end,
  // and two segments placed 20 apart meet without a gap.
  volume->AddComponent<engine::BoxCollider>(Vec3(8, 4, 20), Vec3(0, 1, 10))->SetTrigger(true);
  return road;
}

}  // namespace

TEST(DistanceTest, TrackerMeasuresAlongTheSegmentItLastEntered) {
  HandBuiltRaceFixture f;
  game::Road* first = AddSegment(f, Vec3(0, 0, 0));
  game::Road* second = AddSegment(f, Vec3(0, 0, 20));
  racetest::RunnerOptions o;
  o.position = Vec3(0.5f, 0, 2);
  Runner r = f.AddRunner(o);
  f.Frames(3);
  ASSERT_TRUE(r.distance->roadPath.Is(first->roadPath.Get())) << "entered the first segment";
  EXPECT_NEAR(r.distance->distanceTravelled, 2.0f, 1e-3f);

  // At 10 units a second, half a second carries the body from z = 2 to about 7, so a tracker that
  // already followed it would no longer read 2.
  r.body->SetVelocity(Vec3(0, 0, 10));
  f.Seconds(0.5);
  EXPECT_NEAR(r.distance->distanceTravelled, 2.0f, 1e-3f) << "before Play it keeps what it measured on entry";

  f.Play();
  f.Frames(1);
  EXPECT_NEAR(r.distance->distanceTravelled, r.root->GetTransform().Position().z, 1e-3f);
  // About 7 plus 16 more puts the runner near z = 23, inside the second segment, where the
  // distance counts again from that segment's start at z = 20.
  f.Seconds(1.6);  // past z = 20
  ASSERT_TRUE(r.distance->roadPath.Is(second->roadPath.Get())) << "the tracker switches on entering the next volume";
  EXPECT_NEAR(r.distance->distanceTravelled, r.root->GetTransform().Position().z - 20.0f, 1e-3f);

  f.Manager().SetState(game::GameState::GameOver);
  const float stopped = r.distance->distanceTravelled;
  f.Seconds(0.3);
  EXPECT_EQ(r.distance->distanceTravelled, stopped) << "after the run the distance stops changing";
}

TEST(DistanceTest, LeaderMarkerIsShownAndHidden) {
  HandBuiltRaceFixture f;
  Runner r = f.AddRunner();
  r.distance->HideLeaderMarker();
  EXPECT_FALSE(r.distance->leaderMarker->ActiveSelf());
  r.distance->ShowLeaderMarker();
  EXPECT_TRUE(r.distance->leaderMarker->ActiveSelf());
}

TEST(LevelSliderTest, FillsByStraightLineClosenessToTheTarget) {
  struct Case {
    float startDistance;
    float nowDistance;
    float fill;
  };
  const Case cases[] = {
      {100, 25, 0.75f},  // three quarters of the way
      {100, 120, 0.0f},  // farther than at the start never goes below 0
      {100, 0, 1.0f},    // at the target
      {0, 0, 0.0f},      // no distance to measure: the bar stays empty
      {0, 5, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startDistance);
    SCOPED_TRACE(c.nowDistance);
    HandBuiltRaceFixture f;
    engine::GameObject* player = f.Scene().CreateObject("Player");
    engine::GameObject* target = f.Scene().CreateObject("Finish");
    target->GetTransform().SetPosition(Vec3(0, 0, c.startDistance));
    auto* image = f.Scene().CreateObject("Fill")->AddComponent<engine::Image>();
    image->fillAmount = 0.0f;
    auto* slider = f.Scene().CreateObject("HUD bar")->AddComponent<game::LevelSlider>();
    slider->player = player;
    slider->target = target;
    slider->fill = image;
    // The first frame fixes totalDistance, so it has to run while the player is still at the
    // origin and the target at startDistance.
    f.Frames(1);
    EXPECT_FLOAT_EQ(slider->totalDistance, c.startDistance);
    // For {100, 25} the player goes to z = 75 and the fill is 1 - 25/100 = 0.75; for {100, 120} it
    // goes to z = -20, behind the start.
    player->GetTransform().SetPosition(Vec3(0, 0, c.startDistance - c.nowDistance));
    f.Frames(1);
    EXPECT_EQ(image->fillAmount, 0.0f) << "outside Play the bar keeps its value";
    f.Play();
    f.Frames(1);
    EXPECT_FLOAT_EQ(image->fillAmount, c.fill);
  }
}

TEST(LevelSliderTest, MissingTargetsLeaveTheBarAlone) {
  HandBuiltRaceFixture f;
  engine::GameObject* player = f.Scene().CreateObject("Player");
  engine::GameObject* target = f.Scene().CreateObject("Finish");
  target->GetTransform().SetPosition(Vec3(0, 0, 10));
  auto* image = f.Scene().CreateObject("Fill")->AddComponent<engine::Image>();
  auto* slider = f.Scene().CreateObject("HUD bar")->AddComponent<game::LevelSlider>();
  slider->player = player;
  slider->target = target;
  slider->fill = image;
  f.Frames(1);
  f.Play();
  player->GetTransform().SetPosition(Vec3(0, 0, 5));
  f.Frames(1);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
  f.Scene().Destroy(target);
  f.Frames(1);
  EXPECT_FALSE(slider->CheckTargetsExist());
  // With the old target still in use the bar would now read 0.9, so a fill of 0.5 shows that
  // nothing was written after the target went.
  player->GetTransform().SetPosition(Vec3(0, 0, 9));
  f.Frames(1);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
  // Progress itself answers 0 without a target, while the image keeps its last fill: the bar is
  // not emptied by the loss.
  EXPECT_EQ(slider->Progress(), 0.0f);
}
