/*
 * Runs real levels and checks how the runners are drawn: the run cycle, the gaits of a damaged
 * body, the flinch, the fall and the flight ball. A body part and its look are separate objects,
 * the look being a child of the part, and the tests compare the two to show that animation moves
 * the drawing while the part stays where the game put it. Damage is dealt through the parts
 * themselves, and the outcome is read from the animator's state and the looks' transforms over
 * many frames. The last test calls the ball's risk rule directly, with sizes taken from the
 * player's health.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/body/AnimationController.h"
#include "game/body/BodyPart.h"
#include "game/runners/FlightBall.h"
#include "platform/anim/Animator.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "tests/content/TestLevelFixture.h"

using namespace contenttest;
using engine::GameObject;
using engine::Vec3;
using game::BodyParts;
using game::GameState;

namespace {

engine::Animator* AnimatorOf(GameObject* runner) { return runner->GetComponent<engine::Animator>(); }
GameObject* Part(GameObject* runner, const char* name) { return runner->FindChild(name); }
// A part's look is found by name, as the child called after the part with " Mesh" added, so
// renaming either one breaks these tests.
GameObject* Look(GameObject* runner, const char* name) { return Part(runner, name)->FindChild(std::string(name) + " Mesh"); }
engine::MeshRenderer* BallLook(GameObject* runner) {
  return runner->FindChild("Ball")->FindChild("Ball Look")->GetComponent<engine::MeshRenderer>();
}

void KnockOff(GameObject* runner, const char* name) { Part(runner, name)->GetComponent<game::BodyPart>()->Hide(false, 1.0f); }

// The highest and lowest the chest's look goes over one second of running.
std::pair<float, float> ChestRange(TestLevelFixture& f, GameObject* runner) {
  // Both start far outside any real height, so the first frame sets them.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 60; ++i) {
    f.Frames(1);
    const float y = Look(runner, "Chest")->GetTransform().LocalPosition().y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  return {low, high};
}

}  // namespace

TEST(RunnerMotion, TheRunCycleMovesTheLooksAndNeverTheParts) {
  TestLevelFixture f({"straight", "straight", "straight", "end"});
  GameObject* player = f.Player();
  EXPECT_EQ(AnimatorOf(player)->CurrentState(), "Idle") << "standing before the run";
  const char* parts[] = {"RightHand", "LeftHand", "RightLeg", "LeftLeg", "Head", "Torso", "Chest"};
  std::vector<Vec3> at;
  // Taken before the run starts, as the rest pose that the parts must still hold while running.
  for (const char* p : parts) at.push_back(Part(player, p)->GetTransform().LocalPosition());
  f.Play();
  f.Seconds(1.0);
  EXPECT_EQ(AnimatorOf(player)->CurrentState(), "Run");
  float forward = -1e9f, back = 1e9f;
  for (int i = 0; i < 30; ++i) {
    f.Frames(1);
    // The look is measured against its own part in world space, which cancels the runner's travel
    // along the road and leaves just the swing of the leg.
    const float z = Look(player, "RightLeg")->GetTransform().Position().z - Part(player, "RightLeg")->GetTransform().Position().z;
    forward = std::max(forward, z);
    back = std::min(back, z);
    for (size_t k = 0; k < at.size(); ++k)
      ASSERT_EQ(Part(player, parts[k])->GetTransform().LocalPosition(), at[k]) << parts[k] << ": the collider stays put";
  }
  EXPECT_GT(forward, 0.1f) << "the leg swings forward";
  EXPECT_LT(back, -0.1f) << "and back";
}

TEST(RunnerMotion, TheGaitFollowsTheBody) {
  // The chest's look over a second: how low it gets, how high, and how far it bobs.
  struct Case {
    // The parts to knock off, then the limits for the chest's look: its lowest point may not go
    // under lowAtLeast, its highest may not pass highAtMost, and the difference of the two must
    // lie between the bob limits. The hop's least bob, 0.2, is above the full run's greatest,
    // 0.12, so one gait cannot pass for the other.
    std::vector<const char*> lost;
    const char* gait;
    float lowAtLeast, highAtMost, bobAtLeast, bobAtMost;
  };
  const std::vector<Case> cases{
      {{}, "a full body runs, bobbing a little", -0.1f, 0.15f, 0.03f, 0.12f},
      {{"RightLeg"}, "one leg missing: it hops", -0.1f, 0.4f, 0.2f, 0.4f},
      {{"RightLeg", "LeftLeg"}, "no legs: it crawls, low", -1.0f, -0.3f, 0.0f, 0.15f},
  };
  for (const Case& c : cases) {
    // A new level for each case, so damage from one does not carry over to the next.
    TestLevelFixture f({"straight", "straight", "straight", "straight", "end"});
    GameObject* player = f.Player();
    f.Play();
    f.Seconds(0.5);
    for (const char* p : c.lost) KnockOff(player, p);
    f.Seconds(1.0);  // the flinch and the blend into the new gait are over
    const auto [low, high] = ChestRange(f, player);
    EXPECT_GE(low, c.lowAtLeast) << c.gait;
    EXPECT_LE(high, c.highAtMost) << c.gait;
    EXPECT_GE(high - low, c.bobAtLeast) << c.gait;
    EXPECT_LE(high - low, c.bobAtMost) << c.gait;
  }
}

TEST(RunnerMotion, AHitFlinchesAndBlendsBackWithoutAJump) {
  TestLevelFixture f({"straight", "straight", "straight", "end"});
  GameObject* player = f.Player();
  f.Play();
  f.Seconds(1.0);
  KnockOff(player, "LeftHand");
  // Read before the next frame runs, so the very first step into the flinch is held to the limit
  // too.
  Vec3 last = Look(player, "Head")->GetTransform().LocalPosition();
  bool hurt = false;
  for (int i = 0; i < 40; ++i) {
    f.Frames(1);
    // Latched over the frames, because the flinch is over before the loop ends and the last state
    // read is the run again.
    hurt = hurt || AnimatorOf(player)->CurrentState() == "Hurt";
    const Vec3 now = Look(player, "Head")->GetTransform().LocalPosition();
    EXPECT_LT(glm::length(now - last), 0.15f) << "frame " << i << ": the head never jumps";
    last = now;
  }
  EXPECT_TRUE(hurt);
  EXPECT_EQ(AnimatorOf(player)->CurrentState(), "Run");
}

TEST(RunnerMotion, ThePlayerFallsWhenTheRunIsLostAndStaysDown) {
  TestLevelFixture f({"straight", "straight", "straight", "end"});
  GameObject* player = f.Player();
  f.Play();
  f.Seconds(1.0);
  f.Manager()->SetState(GameState::GameOver);
  f.Seconds(0.2);
  // Called while the fall is already under way: a hurt request at this point must not pull the
  // runner out of it.
  player->GetComponent<game::AnimationController>()->HurtAnimation();  // the game may still set "State"
  f.Seconds(1.5);
  EXPECT_EQ(AnimatorOf(player)->CurrentState(), "Fall");
  // Measured from the runner's own origin, so the height of the road does not matter.
  EXPECT_LT(Look(player, "Head")->GetTransform().Position().y - player->GetTransform().Position().y, 0.6f) << "lying down";
  for (GameObject* rival : f.Rivals())
    EXPECT_NE(AnimatorOf(rival)->CurrentState(), "Fall") << "only the player's own run is lost";
}

TEST(RunnerMotion, AFlightShowsTheBallShrinkingAndReddeningThenHidesIt) {
  TestLevelFixture f({"straight", "ramp", "straight", "straight", "end"});
  f.RivalsLevelWithPlayer();
  GameObject* player = f.Player();
  auto* controller = player->GetComponent<game::PlayerController>();
  engine::MeshRenderer* ball = BallLook(player);
  f.Play();
  EXPECT_FALSE(ball->IsEnabled());
  int flying = 0;
  bool seen = false;
  float firstRed = 0.0f, lastRed = 0.0f, firstSize = 0.0f, lastSize = 0.0f;
  bool wind = false;
  // At most 12 seconds of frames, cut short as soon as the game leaves Play.
  for (int i = 0; i < 60 * 12 && f.Manager()->CheckState(GameState::Play); ++i) {
    f.Frames(1);
    if (!controller->jump) continue;
    wind = wind || controller->wind->IsPlaying();
    // The first eleven flying frames are not measured; from the twelfth on the ball must be
    // enabled and is sampled.
    if (++flying < 12) continue;  // faded in
    ASSERT_TRUE(ball->IsEnabled());
    // Red minus blue gives one number that rises as the colour moves from blue to red, whatever
    // the green does.
    const float red = ball->GetSharedMaterial()->Color().r - ball->GetSharedMaterial()->Color().b;
    const float size = ball->GetTransform().LossyScale().x;
    // The first sample is kept once and the last is overwritten each frame, so the checks below
    // compare the two ends of the flight and not each step between them.
    if (!seen) firstRed = red, firstSize = size, seen = true;
    lastRed = red;
    lastSize = size;
    EXPECT_EQ(AnimatorOf(player)->CurrentState(), "Air");
  }
  // Fatal on failure: more than 20 flying frames mean at least ten samples, without which the
  // first and last values would say little.
  ASSERT_GT(flying, 20) << "the ramp throws the runner";
  EXPECT_TRUE(wind);
  EXPECT_LT(lastSize, firstSize) << "the ball drawn is the ball the rules shrink";
  EXPECT_GT(lastRed, firstRed + 0.05f) << "from the runner's blue towards red";
  f.Seconds(0.5);
  // The loop may end with the runner still in the air, so the landing is checked just when the
  // flight is over.
  if (!controller->jump) {
    EXPECT_FALSE(ball->IsEnabled()) << "gone after the landing";
    EXPECT_FALSE(controller->wind->IsPlaying());
  }
}

TEST(RunnerMotion, TheBallIsReddestOncePastTheNextTrimThreshold) {
  TestLevelFixture f({"straight", "straight", "end"});
  const game::Health& health = *f.Player()->GetComponent<game::Health>();
  f.Frames(1);
  struct Case {
    float parts;  // the ball's size, in parts of the body
    float risk;
  };
  // With all seven parts the risk grows as the ball shrinks from 7 parts to 6: 6.75 gives 0.25 and
  // 6.5 gives 0.5. Sizes outside that span are held at the ends, so 2 parts give 1 and 9 give 0.
  for (const Case c : {Case{7, 0.0f}, Case{6.75f, 0.25f}, Case{6.5f, 0.5f}, Case{6, 1.0f}, Case{2, 1.0f}, Case{9, 0.0f}})
    EXPECT_NEAR(game::FlightBall::Risk(health, health.GetScale(c.parts)), c.risk, 1e-4f) << c.parts << " parts";

  // A lone part: only the ball's vanishing threatens it.
  for (const char* p : {"RightHand", "LeftHand", "RightLeg", "LeftLeg", "Head", "Torso"}) KnockOff(f.Player(), p);
  f.Frames(1);
  ASSERT_EQ(health.bodyParts.size(), 1u);
  // With one part left the span runs from that part's own size down to 0.1, so the size midway
  // between them, (lone + 0.1) / 2, has to give 0.5.
  const float lone = health.GetScale(1);
  EXPECT_NEAR(game::FlightBall::Risk(health, lone), 0.0f, 1e-5f);
  EXPECT_NEAR(game::FlightBall::Risk(health, (lone + 0.1f) / 2), 0.5f, 1e-4f);
  EXPECT_NEAR(game::FlightBall::Risk(health, 0.1f), 1.0f, 1e-5f);
}
