/*
 * Places one road coin and a runner in a scene and checks that a touch by the player counts
 * exactly once. The trigger contact leads to Collect(), which adds to the run's count, disables
 * the collider, starts the pickup animation and leaves the coin to be destroyed when that ends.
 * The stored total is not touched on the road.
 */
#include <gtest/gtest.h>

#include "game/rewards/Coin.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/rewards/RewardsFixture.h"

using namespace rewardtest;

namespace {

// A road coin with its box trigger and a child animator, and a runner of two colliders.
struct CoinFixture : RewardsFixture {
  // These references turn false once their object is destroyed, so a test can still ask about a
  // coin that has gone.
  engine::Ref<game::Coin> coin;
  engine::Ref<engine::GameObject> coinObject;
  engine::Ref<engine::GameObject> runner;

  CoinFixture() {
    Frames();
    engine::GameObject* c = Scene().CreateObject("Road Coin");
    c->GetTransform().SetPosition(engine::Vec3(0, 1, 10));
    c->AddComponent<engine::BoxCollider>(engine::Vec3(1.5f))->SetTrigger(true);
    auto* look = Scene().CreateObject("Coin Look", c)->AddComponent<engine::Animator>();
    look->AddState("Spin");
    look->AddState("CoinPickUp", engine::AnimationClip(0.45f, false));
    // Disabled at first, so finding it enabled after a touch proves that the pickup switched it
    // on.
    look->SetEnabled(false);
    coin = c->AddComponent<game::Coin>();
    // Each effect is a name with an empty builder. A spawned copy does nothing but can be found by
    // that name.
    coin->increaseText = {"Plus One", [](engine::GameObject&) {}};
    coin->particle = {"Sparkle", [](engine::GameObject&) {}};
    coinObject = c;
  }
  // A kinematic runner whose two colliders both overlap the coin from the first step on.
  void RunnerAt(engine::Vec3 at, const std::string& tag) {
    engine::GameObject* r = Scene().CreateObject("Runner");
    r->SetTag(tag);
    r->GetTransform().SetPosition(at);
    auto* body = r->AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    // With no gravity and a kinematic body, the runner stays put and keeps overlapping the coin.
    body->SetUseGravity(false);
    // Spheres of radius 0.4 centred 0.3 before and behind the runner both reach into the coin's
    // box, which gives two contacts for one runner.
    for (float dz : {-0.3f, 0.3f}) {
      engine::GameObject* part = Scene().CreateObject("Part", r);
      // The parts carry the tag as well as the root, so the result does not depend on which object
      // a contact reports.
      part->SetTag(tag);
      part->GetTransform().SetLocalPosition(engine::Vec3(0, 0, dz));
      part->AddComponent<engine::SphereCollider>(0.4f);
    }
    runner = r;
  }
  engine::Animator* Look() { return coinObject->GetComponentInChildren<engine::Animator>(true); }
};

}  // namespace

TEST(Coin, ThePlayerTouchingItCollectsOneCoinOnceEvenWithTwoColliders) {
  CoinFixture f;
  f.coin->showText = true;
  f.RunnerAt(engine::Vec3(0, 1, 10), "Player");
  f.Seconds(0.1);
  EXPECT_EQ(f.Coins().LevelCoin(), 1);
  EXPECT_EQ(f.Coins().GetTotalCoin(), 0) << "nothing is stored on the road";
  EXPECT_EQ(f.haptics->Count(kMediumPreset), 1);
  EXPECT_TRUE(f.coin->IsCollected());
  EXPECT_FALSE(f.coinObject->GetComponent<engine::BoxCollider>()->IsEnabled());
  EXPECT_TRUE(f.Look()->IsEnabled());
  EXPECT_EQ(f.Look()->CurrentState(), "CoinPickUp");
  engine::GameObject* text = f.Find("Plus One");
  ASSERT_NE(text, nullptr);
  // The text has no parent, so destroying the coin cannot take it along.
  EXPECT_EQ(text->Parent(), nullptr);
  EXPECT_EQ(text->GetTransform().Position(), engine::Vec3(0, 1, 10));
  EXPECT_EQ(f.Find("Sparkle"), nullptr) << "showParticle is off";
  // This brings the time to 0.4 s, inside the 0.45 s pickup. The next wait makes it 0.5 s, just
  // past its end.
  f.Seconds(0.3);
  EXPECT_TRUE(f.coinObject) << "the pickup plays for 0.45 s";
  f.Seconds(0.1);
  EXPECT_FALSE(f.coinObject);
  EXPECT_NE(f.Find("Plus One"), nullptr) << "the effect outlives the coin";
  EXPECT_EQ(f.Coins().LevelCoin(), 1);
}

TEST(Coin, AnythingElsePassesThrough) {
  CoinFixture f;
  f.RunnerAt(engine::Vec3(0, 1, 10), "Untagged");
  f.Seconds(0.2);
  EXPECT_EQ(f.Coins().LevelCoin(), 0);
  EXPECT_TRUE(f.haptics->presets.empty());
  EXPECT_FALSE(f.coin->IsCollected());
  EXPECT_TRUE(f.coinObject->GetComponent<engine::BoxCollider>()->IsEnabled());
  f.Seconds(1);
  EXPECT_TRUE(f.coinObject);
}

TEST(Coin, ASecondTouchInTheSameCallbackRunCountsNothing) {
  CoinFixture f;
  engine::GameObject* player = f.Scene().CreateObject("Player");
  player->SetTag("Player");
  EXPECT_TRUE(f.coin->Collect(*player));
  // Two contacts can be reported before the disabled collider takes effect, so Collect() must
  // remember the first and return false here.
  EXPECT_FALSE(f.coin->Collect(*player));
  EXPECT_EQ(f.Coins().LevelCoin(), 1);
  EXPECT_EQ(f.Find("Plus One"), nullptr) << "no effects while showText and showParticle are off";
}
