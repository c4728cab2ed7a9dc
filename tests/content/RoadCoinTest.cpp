/*
 * Moves a capsule through a road coin in the real game scene and checks who takes it, how the
 * level's coin count changes and when the coin goes. Each test places the coin, then a runner a
 * few units before it, and steps the runner past frame by frame, so the trigger meets it at speed
 * as in play. The results are read from the scene's coin manager and from a reference to the coin
 * that turns false once the object is destroyed.
 */
#include <gtest/gtest.h>

#include "content/RoadCoinContent.h"
#include "game/rewards/Coin.h"
#include "platform/anim/AnimatorList.h"
#include "platform/camera/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/content/GameSceneFixture.h"

using namespace contenttest;

namespace {

// A runner's stand-in: a kinematic capsule that game code moves along +Z at `speed`.
engine::GameObject* Runner(GameSceneFixture& f, const std::string& tag, engine::Vec3 at) {
  engine::GameObject* r = f.Scene().CreateObject(tag == "Player" ? "Player" : "Rival");
  r->SetTag(tag);
  r->GetTransform().SetPosition(at);
  auto* body = r->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  r->AddComponent<engine::CapsuleCollider>();
  return r;
}

// Steps the runner by speed / 60 and then runs a frame, so physics sees each position in turn. At
// 25 units a second for 0.4 s that is 24 frames of about 0.417 units, 10 units in all.
int RunPast(GameSceneFixture& f, engine::GameObject* runner, float speed, double seconds) {
  int frames = 0;
  for (; frames < static_cast<int>(seconds * 60); ++frames) {
    runner->GetTransform().Translate(engine::Vec3(0, 0, speed / 60.0f));
    f.Frames();
  }
  return frames;
}

}  // namespace

TEST(RoadCoin, APlayerAtFullSpeedTakesItAndARivalDoesNot) {
  GameSceneFixture f;
  f.Frames();
  engine::GameObject* coin = f.Scene().Instantiate(content::RoadCoinTemplate(), engine::Vec3(0, 1, 20),
                                                   engine::kIdentityRotation);
  engine::Ref<engine::GameObject> coinRef(coin);
  // From z 17 the rival ends near z 27, right through the coin at z 20.
  engine::GameObject* rival = Runner(f, "Untagged", engine::Vec3(0, 1, 17));
  RunPast(f, rival, 25.0f, 0.4);
  EXPECT_TRUE(coinRef) << "a rival runs through";
  EXPECT_EQ(f.Manager()->coinManager->LevelCoin(), 0);

  engine::GameObject* player = Runner(f, "Player", engine::Vec3(0.3f, 1, 16));
  RunPast(f, player, 25.0f, 0.4);
  EXPECT_EQ(f.Manager()->coinManager->LevelCoin(), 1) << "not stepped over between two physics steps";
  f.Seconds(0.5);
  EXPECT_FALSE(coinRef) << "gone after its pickup";
  EXPECT_EQ(f.Manager()->coinManager->LevelCoin(), 1);
}

// Far beyond the fog the coin's disc stands still, while its trigger, on the coin itself, is
// where it always was: a player running through still takes it, and its pop plays out there.
TEST(RoadCoin, OutOfSightItStopsSpinningButIsTakenAndPopsAsEver) {
  GameSceneFixture f;
  f.Frames();
  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const engine::Vec3 far = camera->GetTransform().Position() + engine::Vec3(0, 0, 900);
  engine::GameObject* coin = f.Scene().Instantiate(content::RoadCoinTemplate(), far, engine::kIdentityRotation);
  engine::Ref<engine::GameObject> coinRef(coin);
  engine::Transform& disc = coin->GetChild(0)->GetTransform();
  // The pose to compare with is read after two frames, so anything the first frames set is already
  // in it.
  f.Frames(2);
  const engine::Quat still = disc.LocalRotation();
  f.Frames(20);
  EXPECT_EQ(disc.LocalRotation(), still) << "not spun out of sight";
  EXPECT_GE(f.Scene().Extension<engine::AnimatorList>().WaitingCount(), 1u);

  engine::GameObject* player = Runner(f, "Player", far + engine::Vec3(0.3f, 0, -4));
  // The runner starts 4 units short and draws level with the coin in the tenth frame, which leaves
  // some fourteen frames for the pop to lift the disc while the coin still exists.
  RunPast(f, player, 25.0f, 0.4);
  EXPECT_EQ(f.Manager()->coinManager->LevelCoin(), 1);
  // Fatal on failure, because disc is a reference into the coin's child and the next line reads
  // it.
  ASSERT_TRUE(coinRef);
  EXPECT_GT(disc.LocalPosition().y, 0.1f) << "its pop rises wherever it is";
  f.Seconds(0.5);
  EXPECT_FALSE(coinRef) << "gone after its pickup";
}
