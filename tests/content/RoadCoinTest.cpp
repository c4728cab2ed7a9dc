#include <gtest/gtest.h>

#include "content/RoadCoinContent.h"
#include "game/rewards/Coin.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/content/GameSceneFixture.h"

using namespace contenttest;

namespace {

// A runner's stand-in: a kinematic capsule that game code moves along +Z at `speed`.
engine::GameObject* Runner(GameSceneFixture& f, const std::string& tag, engine::Vec3 at) {
  // The name is only a label for the object; what sets a player apart from a rival here is the
  // tag.
  engine::GameObject* r = f.Scene().CreateObject(tag == "Player" ? "Player" : "Rival");
  r->SetTag(tag);
  r->GetTransform().SetPosition(at);
  auto* body = r->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  r->AddComponent<engine::CapsuleCollider>();
  return r;
}

int RunPast(GameSceneFixture& f, engine::GameObject* runner, float speed, double seconds) {
  int frames = 0;
  for (; frames < static_cast<int>(seconds * 60); ++frames) {
    // At speed 25 this is about 0.42 units a frame, so 0.4 seconds make 24 frames and 10 units:
    // the rival goes from z = 17 to 27, past the coin at 20.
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
  // The Ref turns false once the coin is destroyed, which the raw pointer could not show.
  engine::Ref<engine::GameObject> coinRef(coin);
  engine::GameObject* rival = Runner(f, "Untagged", engine::Vec3(0, 1, 17));
  RunPast(f, rival, 25.0f, 0.4);
  EXPECT_TRUE(coinRef) << "a rival runs through";
  EXPECT_EQ(f.Manager()->coinManager->LevelCoin(), 0);

  engine::GameObject* player = Runner(f, "Player", engine::Vec3(0.3f, 1, 16));
  RunPast(f, player, 25.0f, 0.4);
  EXPECT_EQ(f.Manager()->coinManager->LevelCoin(), 1) << "not stepped over between two physics steps";
  f.Seconds(0.5);
  EXPECT_FALSE(coinRef) << "gone after its pickup";
  // Still one: the coin must not count again while its pickup plays out.
  EXPECT_EQ(f.Manager()->coinManager->LevelCoin(), 1);
}
