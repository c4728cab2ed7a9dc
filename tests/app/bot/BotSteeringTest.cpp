// The bot's eyes and hand on small scenes of their own: where it aims along the road, how it
// steps round an obstacle, and how a wanted indicator becomes a drag that the steering follows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/bot/Finger.h"
#include "app/bot/RoadAhead.h"
#include "app/bot/SteeringDrag.h"
#include "game/course/Level.h"
#include "game/input/FollowFingerRotate.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathBuilder.h"
#include "platform/physics/BoxCollider.h"

using engine::Vec2;
using engine::Vec3;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Two straights of 10: the first along +Z from the origin, the second turned right (+X) from
// where the first ends, both placed by a level.
struct RoadFixture {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("road", 0);
  game::Level* level = nullptr;
  engine::BezierPath* first = nullptr;
  engine::BezierPath* second = nullptr;

  RoadFixture() {
    level = scene.CreateObject("Level")->AddComponent<game::Level>();
    first = scene.CreateObject("A")->AddComponent<engine::BezierPath>(engine::PathBuilder().Straight(10).Build());
    engine::GameObject* b = scene.CreateObject("B");
    b->GetTransform().SetPositionAndRotation(Vec3(0, 0, 10), engine::EulerRotation(Vec3(0, 90, 0)));
    second = b->AddComponent<engine::BezierPath>(engine::PathBuilder().Straight(10).Build());
    level->createdRoads = {first, second};
  }
};

}  // namespace

TEST(BotRoadAhead, LooksAheadAcrossTheNextSegmentAndStopsAtTheRoadsEnd) {
  RoadFixture f;
  struct Case {
    const char* what;
    bool onSecond;
    Vec3 runner;
    float ahead;
    Vec3 point;
    Vec3 direction;
  };
  const Case cases[] = {
      {"within the segment", false, Vec3(0.5f, 0, 1), 8, Vec3(0, 0, 9), Vec3(0, 0, 1)},
      {"on into the next one", false, Vec3(0, 0, 6), 8, Vec3(4, 0, 10), Vec3(1, 0, 0)},
      {"a runner past its segment's end", false, Vec3(2, 0, 10.5f), 3, Vec3(3, 0, 10), Vec3(1, 0, 0)},
      {"past the last segment: its end", true, Vec3(5, 0, 10), 100, Vec3(10, 0, 10), Vec3(1, 0, 0)},
      {"its own place on the road", true, Vec3(5, 0, 12), 0, Vec3(5, 0, 10), Vec3(1, 0, 0)},
  };
  for (const Case& c : cases) {
    const app::RoadPoint p = app::PointAhead(f.level, c.onSecond ? *f.second : *f.first, c.runner, c.ahead);
    ExpectNear(p.point, c.point, 1e-3f, c.what);
    ExpectNear(p.direction, c.direction, 1e-3f, c.what);
  }
  // Without a level there is no next segment: the first one's end.
  ExpectNear(app::PointAhead(nullptr, *f.first, Vec3(0, 0, 6), 8).point, Vec3(0, 0, 10), 1e-3f, "no level");
}

TEST(BotRoadAhead, StepsSidewaysAwayFromTheNearestObstacleAhead) {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("obstacles", 0);
  auto obstacle = [&scene](Vec3 at) {
    engine::GameObject* o = scene.CreateObject("Obstacle");
    o->SetTag("Obstacle");
    o->GetTransform().SetPosition(at);
    return engine::Ref<engine::Collider>(o->AddComponent<engine::BoxCollider>(Vec3(1.0f)));
  };
  const Vec3 runner(0, 0, 0);
  const Vec3 aim(0, 0, 8);
  const Vec3 forward(0, 0, 1);
  struct Case {
    const char* what;
    std::vector<Vec3> obstacles;
    float expectedX;
  };
  const std::vector<Case> cases = {
      {"none", {}, 0.0f},
      {"right of the aim: pass on the left", {Vec3(0.8f, 0.5f, 6)}, -1.5f},
      {"left of the aim: pass on the right", {Vec3(-0.8f, 0.5f, 6)}, 1.5f},
      {"dead on the line: the left", {Vec3(0, 0.5f, 6)}, -1.5f},
      {"behind the runner", {Vec3(0.5f, 0.5f, -3)}, 0.0f},
      {"farther than 10", {Vec3(0.5f, 0.5f, 10.5f)}, 0.0f},
      {"the nearest decides", {Vec3(-0.5f, 0.5f, 9), Vec3(0.5f, 0.5f, 4)}, -1.5f},
  };
  for (const Case& c : cases) {
    std::vector<engine::Ref<engine::Collider>> colliders;
    for (Vec3 at : c.obstacles) colliders.push_back(obstacle(at));
    engine.RunFrame(1.0 / 60.0);  // the colliders join the world
    const Vec3 shifted = app::AwayFromObstacles(aim, forward, runner, colliders, 10.0f, 1.5f);
    EXPECT_NEAR(shifted.x, c.expectedX, 1e-4f) << c.what;
    EXPECT_NEAR(shifted.z, 8.0f, 1e-4f) << c.what;
    for (auto& r : colliders) scene.Destroy(&r->GetGameObject());
    engine.RunFrame(1.0 / 60.0);
  }
}

namespace {

// The steering rig as the game builds it: root, pivot at its origin, point 5 ahead.
struct RigFixture {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("rig", 0);
  engine::GameObject* root = scene.CreateObject("Steering");
  engine::GameObject* pivot = scene.CreateObject("Center", root);
  engine::GameObject* point = scene.CreateObject("Steering Point", pivot);
  game::FollowFingerRotate* steer = nullptr;
  app::Finger finger;
  app::SteeringDrag drag;

  RigFixture() {
    engine::Input::Get().SetScreenSize(540, 960);
    point->GetTransform().SetLocalPosition(Vec3(0, 0, 5));
    steer = point->AddComponent<game::FollowFingerRotate>();
    steer->center = pivot;
    engine.RunFrame(1.0 / 60.0);
  }
  // Frames with the bot's drag towards `target`; counts the presses and checks the finger
  // stays on the screen.
  int SteerFor(float target, int frames) {
    int presses = 0;
    for (int i = 0; i < frames; ++i) {
      drag.Steer(finger, *steer, target);
      engine.RunFrame(1.0 / 60.0);
      const engine::Input& input = engine::Input::Get();
      if (input.PointerPressed()) ++presses;
      EXPECT_GE(input.PointerPosition().x, 0.0f);
      EXPECT_LE(input.PointerPosition().x, 540.0f);
    }
    return presses;
  }
};

float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  return (degrees < 0.0f ? degrees + 360.0f : degrees) - 180.0f;
}

}  // namespace

TEST(BotSteeringDrag, DragsTheIndicatorToItsTargetPressingAgainAtTheEdge) {
  struct Case {
    float target;
    int minPresses;  // half a screen width is 5 units: farther needs a fresh press
  };
  for (const Case c : {Case{0.5f, 1}, Case{4.9f, 1}, Case{-3.0f, 1}, Case{12.0f, 3}, Case{-17.3f, 4}}) {
    RigFixture f;
    const int presses = f.SteerFor(c.target, 240);
    EXPECT_NEAR(f.steer->Indicator().x, c.target, 2e-3f) << c.target;
    EXPECT_GE(presses, c.minPresses) << c.target;
    // Held on, the pivot has turned to 18 degrees per unit.
    EXPECT_NEAR(Wrap180(engine::Yaw(f.pivot->GetTransform().LocalRotation()) - 18.0f * c.target), 0.0f, 0.1f)
        << c.target;
  }
}

TEST(BotSteeringDrag, ReleaseLetsGoAndTheNextDragStartsFromTheIndicator) {
  RigFixture f;
  f.SteerFor(2.0f, 30);
  f.drag.Release(f.finger);
  f.engine.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(engine::Input::Get().PointerHeld());
  const float held = f.steer->Indicator().x;
  EXPECT_NEAR(held, 2.0f, 2e-3f);
  f.SteerFor(-1.0f, 30);
  EXPECT_NEAR(f.steer->Indicator().x, -1.0f, 2e-3f);
}
