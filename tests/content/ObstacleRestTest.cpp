#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Obstacles.h"
#include "game/course/Obstacle.h"
#include "game/course/ObstacleMotion.h"
#include "game/course/ObstacleRest.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/content/GameSceneFixture.h"

using namespace contenttest;
using engine::GameObject;
using engine::Vec3;

namespace {

// The fixed-step times at which an obstacle's trigger met the runner.
class ObstacleHits : public engine::Component {
 public:
  std::vector<double> times;
  void TriggerEnter(engine::Collider& other) override {
    if (other.GetGameObject().CompareTag("Obstacle")) times.push_back(engine::Engine::Get().GetTime().Now());
  }
};

// A runner's stand-in that wakes obstacles: a kinematic capsule game code moves.
GameObject* Runner(GameSceneFixture& f, const std::string& name, Vec3 at) {
  GameObject* r = f.Scene().CreateObject(name);
  r->GetTransform().SetPosition(at);
  auto* body = r->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  r->AddComponent<engine::CapsuleCollider>();
  r->AddComponent<game::ObstacleWaker>();
  r->AddComponent<ObstacleHits>();
  return r;
}

struct Kind {
  const char* name;
  engine::Template (*make)();
  const char* variant;
  const char* mover;
};

const Kind kKinds[] = {
    {"spinner", content::SpinnerObstacle, "Fast Spinner", "Spinner Arm"},
    {"hammer", content::HammerObstacle, "Quick Hammer", "Hammer Swing"},
    {"slider", content::SliderObstacle, "One Wall", "Wall"},
};

// The obstacle with only the named variant to choose from; returns its moving part once shown.
GameObject* PlaceMover(GameSceneFixture& f, const Kind& kind, Vec3 at) {
  GameObject* o = f.Scene().Instantiate(kind.make(), at, engine::kIdentityRotation);
  auto* obstacle = o->GetComponent<game::Obstacle>();
  std::erase_if(obstacle->obstacles, [&](const engine::Ref<GameObject>& v) { return v->Name() != kind.variant; });
  f.Frames();
  for (GameObject* d : f.Scene().PreOrder())
    if (d->Name() == kind.mover && d->IsDescendantOf(o) && d->ActiveInHierarchy()) return d;
  return nullptr;
}

struct LocalPose {
  Vec3 position;
  engine::Quat rotation;
  bool operator==(const LocalPose&) const = default;
};

LocalPose PoseOf(const GameObject& o) { return {o.GetTransform().LocalPosition(), o.GetTransform().LocalRotation()}; }

bool Resting(const GameObject& mover) { return mover.GetComponent<engine::Rigidbody>()->IsResting(); }

Vec3 CameraAt() { return engine::Camera::Main()->GetTransform().Position(); }

}  // namespace

// Two of each kind far beyond the fog and the race: one with a runner beside it from the start,
// one alone. The lone one stands still; once a runner comes near it takes the clock's pose and
// hits the runner going through exactly when and as often as the one that never rested.
TEST(ObstacleRest, FarFromRunnersAndOutOfSightItStandsAndWakesAsIfItHadMovedAllAlong) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    GameSceneFixture f;
    f.Frames();
    ASSERT_NE(engine::Camera::Main(), nullptr);
    const Vec3 lone = CameraAt() + Vec3(0, 0, 900);
    const Vec3 kept = lone + Vec3(90, 0, 0);
    const Vec3 approach(0, 0, -14);
    GameObject* keeper = Runner(f, "Keeper", kept + approach);
    GameObject* rested = PlaceMover(f, kind, lone);
    GameObject* moving = PlaceMover(f, kind, kept);
    ASSERT_TRUE(rested && moving);

    f.Frames(2);
    const LocalPose still = PoseOf(*rested);
    const LocalPose before = PoseOf(*moving);
    f.Frames(20);
    EXPECT_TRUE(Resting(*rested));
    EXPECT_EQ(PoseOf(*rested), still) << "no runner near, out of sight";
    EXPECT_FALSE(Resting(*moving));
    EXPECT_NE(PoseOf(*moving), before) << "a runner near it";

    GameObject* visitor = Runner(f, "Visitor", lone + approach);
    f.Frames();
    EXPECT_FALSE(Resting(*rested));
    EXPECT_EQ(PoseOf(*rested), PoseOf(*moving)) << "the clock's pose, as if it had never stood";

    for (int i = 0; i < 7 * 60; ++i) {  // through both, side by side, at 4 units a second
      for (GameObject* r : {keeper, visitor}) r->GetTransform().Translate(Vec3(0, 0, 4.0f / 60.0f));
      f.Frames();
      ASSERT_EQ(PoseOf(*rested), PoseOf(*moving));
    }
    const std::vector<double>& hits = visitor->GetComponent<ObstacleHits>()->times;
    EXPECT_FALSE(hits.empty());
    EXPECT_EQ(hits, keeper->GetComponent<ObstacleHits>()->times);
  }
}

// In the camera's sight a player would see it stand: it moves with no runner anywhere near.
TEST(ObstacleRest, InSightItKeepsMovingFarFromEveryRunner) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    GameSceneFixture f;
    f.Frames();
    ASSERT_NE(engine::Camera::Main(), nullptr);
    const Vec3 at = CameraAt() + Vec3(40, 0, 100);  // inside the fog, off to the side of the road
    GameObject* mover = PlaceMover(f, kind, at);
    ASSERT_NE(mover, nullptr);
    for (const GameObject* o : f.Scene().PreOrder()) {
      if (o->GetComponent<game::ObstacleWaker>()) {
        ASSERT_GT(glm::distance(o->GetTransform().Position(), at), game::ObstacleRest::kRunnerReach + 20.0f) << o->Name();
      }
    }
    for (int i = 0; i < 10; ++i) {
      const LocalPose before = PoseOf(*mover);
      f.Frames(3);
      EXPECT_FALSE(Resting(*mover));
      EXPECT_NE(PoseOf(*mover), before);
    }
  }
}

namespace {

// Puts its runner, in its own step as a rival's put-back does, where the spinner's bar tip is
// at that step's clock, at a step where the standing bar points at least 60 degrees away.
class TipTeleport : public engine::Component {
 public:
  engine::Ref<GameObject> arm;
  engine::Quat standing{1, 0, 0, 0};
  bool armed = false;
  double at = -1.0;

  void EachStep() override {
    if (!armed || at >= 0.0) return;
    const double now = engine::Engine::Get().GetTime().Now();
    const engine::Quat clock = arm->GetComponent<game::ObstacleMotion>()->RotationAt(now);
    if (std::abs(glm::dot(clock * Vec3(1, 0, 0), standing * Vec3(1, 0, 0))) > 0.5f) return;
    GetTransform().SetPosition(arm->GetTransform().Position() + clock * Vec3(2.6f, 0.0f, 0.0f));
    at = now;
  }
};

}  // namespace

TEST(ObstacleRest, ARunnerPutBackBesideARestingObstacleFindsItAwakeInThatStep) {
  GameSceneFixture f;
  f.Frames();
  ASSERT_NE(engine::Camera::Main(), nullptr);
  const Vec3 lone = CameraAt() + Vec3(0, 0, 900);
  GameObject* arm = PlaceMover(f, kKinds[0], lone);
  ASSERT_NE(arm, nullptr);
  GameObject* runner = Runner(f, "Put Back", CameraAt() + Vec3(0, 0, -600));  // far behind the camera
  auto* teleport = runner->AddComponent<TipTeleport>();
  f.Frames(10);
  ASSERT_TRUE(Resting(*arm));
  teleport->arm = arm;
  teleport->standing = arm->GetTransform().LocalRotation();
  teleport->armed = true;
  for (int i = 0; i < 120 && teleport->at < 0.0; ++i) f.Frames();
  ASSERT_GE(teleport->at, 0.0);
  const std::vector<double>& hits = runner->GetComponent<ObstacleHits>()->times;
  ASSERT_FALSE(hits.empty()) << "the bar where the clock has it";
  EXPECT_EQ(hits.front(), teleport->at) << "in the very step of the put-back";
  EXPECT_FALSE(Resting(*arm));
}
