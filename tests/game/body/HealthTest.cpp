/*
 * Plays short races with hand-built runners and checks what losing, restoring and trimming body
 * parts does to speed, state, animation, ball size and effects. Each test adds a runner, runs one
 * frame, starts play, and then drives it with Knock, AddBody or ChangeState before reading the
 * results back from Health, which holds the present and the removed parts in two lists. The ball's
 * scale ties the two halves together: losses and restores set it from the number of parts left,
 * and a landing reads it to decide how many parts must go.
 */
#include <gtest/gtest.h>

#include "tests/game/body/HandBuiltRaceFixture.h"

using game::BodyParts;
using game::HealthState;
using racetest::HandBuiltRaceFixture;
using racetest::Runner;
using racetest::RunnerOptions;

namespace {

float BallScale(const Runner& r) { return r.ball->GetTransform().LocalScale().x; }

// Shrinks the runner's ball by 0.001 each physics step for a number of steps, as a runner in
// the air does, then lands: the trim sequence starts.
class Flight : public engine::Component {
 public:
  int steps = 0;
  // Must be set before steps becomes non-zero, because EachStep uses it without a check.
  game::Health* health = nullptr;
  void EachStep() override {
    if (steps == 0) return;
    engine::Transform& ball = health->ball->GetTransform();
    ball.SetLocalScale(ball.LocalScale() - engine::Vec3(0.001f));
    // The landing comes in the same step as the last shrink, so a count of 500 has taken about 0.5
    // off the ball when ChangeState sees it.
    if (--steps == 0) health->ChangeState();
  }
};

}  // namespace

TEST(HealthTest, SevenPartRunnerLosesAPartToEachObstacle) {
  HandBuiltRaceFixture f;
  Runner r = f.AddRunner();
  f.Frames(1);
  f.Play();
  struct Hit {
    BodyParts kind;
    HealthState state;
    float binding;
    int legCount;
  };
  // The chest comes last: while head and torso are both still there, losing it takes one of them
  // along, and the one-part-per-knock sums below would fail.
  const Hit hits[] = {
      {BodyParts::rightLeg, HealthState::oneLegMissing, 0.1f, 1},
      {BodyParts::leftLeg, HealthState::twoLegsMissing, 0.3f, 2},
      {BodyParts::rightHand, HealthState::twoLegsMissing, 0.3f, 2},
      {BodyParts::leftHand, HealthState::twoLegsMissing, 0.3f, 2},
      {BodyParts::torso, HealthState::twoLegsMissing, 0.3f, 2},
      {BodyParts::head, HealthState::onlyChest, 0.5f, 2},
      {BodyParts::chest, HealthState::dead, 0.5f, 2},
  };
  float speed = 5.0f;
  int left = 7;
  for (const Hit& hit : hits) {
    SCOPED_TRACE(static_cast<int>(hit.kind));
    // The runner needs some speed before the last knock, or the zero velocity checked after the
    // loop would prove nothing.
    if (hit.kind == BodyParts::chest) r.body->SetVelocity(engine::Vec3(0, 0, 0.5f));
    f.Knock(r, hit.kind);
    speed -= 0.2f;
    --left;
    EXPECT_FLOAT_EQ(r.health->speed, speed);
    EXPECT_EQ(r.health->healthState, hit.state);
    EXPECT_FLOAT_EQ(r.health->BindingValue(), hit.binding);
    EXPECT_FLOAT_EQ(r.animator->GetFloat("Run"), hit.binding);
    EXPECT_EQ(r.health->legCount, hit.legCount);
    EXPECT_EQ(r.health->bodyParts.size(), static_cast<size_t>(left));
    EXPECT_EQ(r.health->removedBodyParts.size(), static_cast<size_t>(7 - left));
    // Exact equality matters, because a ball even slightly below a scale value counts as one part
    // fewer when the runner lands.
    EXPECT_EQ(BallScale(r), r.health->GetScale(static_cast<float>(left))) << "the ball matches the parts exactly";
    EXPECT_TRUE(r.Part(hit.kind).isMissing);
    EXPECT_FALSE(r.Part(hit.kind).GetGameObject().ActiveSelf());
    f.Frames(3);
  }
  EXPECT_EQ(f.Manager().gameState, game::GameState::GameOver);
  EXPECT_EQ(r.body->Velocity(), engine::Vec3(0.0f)) << "the runner stops where it lost its last part";
  EXPECT_FALSE(r.distance->leaderMarker->ActiveSelf());
  f.Seconds(1.1);
  EXPECT_TRUE(f.Named("GameOver").front()->ActiveSelf());
  EXPECT_FALSE(f.Named("HUD").front()->ActiveSelf());
}

TEST(HealthTest, LossesWithLegsPlayTheHurtAnimationAndTheFootprints) {
  HandBuiltRaceFixture f;
  Runner r = f.AddRunner();
  f.Frames(1);
  f.Play();
  f.Knock(r, BodyParts::rightHand);
  EXPECT_EQ(r.animator->GetInteger("State"), 4);
  EXPECT_TRUE(r.footPrint->IsPlaying());
  f.Seconds(0.35);
  EXPECT_EQ(r.animator->GetInteger("State"), 1) << "running again 0.3 s later";
  f.Knock(r, BodyParts::rightLeg);
  // Lets the hurt animation of the right leg's loss run out first; otherwise State could still be
  // 4 from that knock when the next check expects 1.
  f.Seconds(0.35);
  f.Knock(r, BodyParts::leftLeg);
  EXPECT_EQ(r.animator->GetInteger("State"), 1) << "no hurt animation once both legs are gone";
  EXPECT_FALSE(r.footPrint->IsPlaying()) << "and no footprints";
}

TEST(HealthTest, RivalLosingItsLastPartRunsOnWithAnEmptyBody) {
  HandBuiltRaceFixture f;
  RunnerOptions o;
  o.name = "Rival";
  o.isPlayer = false;
  o.playerId = 2;
  o.only = {BodyParts::rightHand};
  Runner r = f.AddRunner(o);
  f.Frames(1);
  f.Play();
  r.body->SetVelocity(engine::Vec3(0, 0, 0.5f));
  f.Knock(r, BodyParts::rightHand);
  EXPECT_TRUE(r.health->bodyParts.empty());
  EXPECT_EQ(f.Manager().gameState, game::GameState::Play);
  EXPECT_NE(r.health->healthState, HealthState::dead);
  EXPECT_EQ(r.body->Velocity(), engine::Vec3(0, 0, 0.5f));
  EXPECT_TRUE(f.Named("Strand").empty()) << "a rival's parts leave no strand";
  EXPECT_EQ(f.Named("Burst").size(), 1u) << "but they still burst";
}

// Losing the chest takes the head or the torso with it, through a nested ChangeHealth that
// finishes before the outer one goes on.
TEST(HealthTest, LosingTheChestTakesTheHeadOrTheTorso) {
  struct Case {
    const char* name;
    std::vector<BodyParts> before;
    BodyParts alsoLost;  // chest itself when nothing more goes
  };
  // With head and torso both present, the legs choose which one goes: the head while at most one
  // leg is missing, the torso when both are. Once either of the two is gone the chest goes alone,
  // even if the other is still there.
  const Case cases[] = {
      {"no leg missing", {}, BodyParts::head},
      {"one leg missing", {BodyParts::rightLeg}, BodyParts::head},
      {"both legs missing", {BodyParts::rightLeg, BodyParts::leftLeg}, BodyParts::torso},
      {"head already gone", {BodyParts::head}, BodyParts::chest},
      {"torso already gone", {BodyParts::torso}, BodyParts::chest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandBuiltRaceFixture f;
    Runner r = f.AddRunner();
    f.Frames(1);
    f.Play();
    for (BodyParts kind : c.before) f.Knock(r, kind);
    // Taken after the earlier knocks, so only the chest's own loss is measured. With both legs
    // gone, 5 parts and speed 4.6 become 3 parts and speed 4.2.
    const size_t presentBefore = r.health->bodyParts.size();
    const float speedBefore = r.health->speed;
    const size_t strandsBefore = f.Named("Strand").size();

    f.Knock(r, BodyParts::chest);
    const bool more = c.alsoLost != BodyParts::chest;
    const size_t lost = more ? 2 : 1;
    EXPECT_FLOAT_EQ(r.health->speed, speedBefore - 0.2f * static_cast<float>(lost));
    EXPECT_EQ(r.health->bodyParts.size(), presentBefore - lost);
    EXPECT_TRUE(r.Part(BodyParts::chest).isMissing);
    if (more) {
      EXPECT_TRUE(r.Part(c.alsoLost).isMissing);
      EXPECT_FALSE(r.Part(c.alsoLost).GetGameObject().ActiveSelf());
      const BodyParts other = c.alsoLost == BodyParts::head ? BodyParts::torso : BodyParts::head;
      EXPECT_FALSE(r.Part(other).isMissing) << "only one of head and torso goes";
    }
    EXPECT_EQ(f.Named("Strand").size(), strandsBefore + lost) << "the player's nested loss leaves its own strand";
    // The outer call refreshed the ball and sorted the lists after the nested one.
    EXPECT_EQ(BallScale(r), r.health->GetScale(static_cast<float>(r.health->bodyParts.size())));
    // Highest priority first, equal neighbours allowed. This order puts the lowest priority at the
    // end, the part that AddBody is expected to bring back.
    for (size_t i = 1; i < r.health->removedBodyParts.size(); ++i)
      EXPECT_GE(r.health->removedBodyParts[i - 1]->priority, r.health->removedBodyParts[i]->priority);
  }
}

TEST(HealthTest, ChildrenAreLostFirstAndAnInactiveChildIsPassedOver) {
  for (bool leftHandAlreadyLost : {false, true}) {
    SCOPED_TRACE(leftHandAlreadyLost);
    HandBuiltRaceFixture f;
    RunnerOptions o;
    o.name = "Rival";
    o.isPlayer = false;
    o.playerId = 3;
    o.only = {BodyParts::head, BodyParts::rightHand, BodyParts::leftHand};
    Runner r = f.AddRunner(o);
    r.Part(BodyParts::head).children = {r.parts[BodyParts::rightHand], r.parts[BodyParts::leftHand]};
    f.Frames(1);
    f.Play();
    if (leftHandAlreadyLost) f.Knock(r, BodyParts::leftHand);
    f.Knock(r, BodyParts::head);
    EXPECT_TRUE(r.health->bodyParts.empty());
    // Either way the sum is 5.0 - 0.6 = 4.4. In the second pass the left hand has already cost its
    // 0.2, so the head's loss may charge only the right hand and the head; counting the left hand
    // again would give 4.2.
    EXPECT_FLOAT_EQ(r.health->speed, 5.0f - 0.6f) << "three losses, none counted twice";
    // Had the head been reported before its hands, no report would have found it alone.
    EXPECT_EQ(r.health->healthState, HealthState::onlyHead);
    EXPECT_FLOAT_EQ(r.health->BindingValue(), 0.4f);
  }
}

TEST(HealthTest, AddBodyBringsBackTheLowestPriorityLoss) {
  HandBuiltRaceFixture f;
  Runner r = f.AddRunner();
  f.Frames(1);
  f.Play();
  f.Knock(r, BodyParts::rightLeg);  // priority 5
  f.Knock(r, BodyParts::head);      // priority 3
  ASSERT_EQ(r.health->removedBodyParts.size(), 2u);
  const float speed = r.health->speed;

  r.health->AddBody();
  EXPECT_FLOAT_EQ(r.health->speed, speed + 0.2f);
  EXPECT_FALSE(r.Part(BodyParts::head).isMissing);
  EXPECT_TRUE(r.Part(BodyParts::head).GetGameObject().ActiveSelf());
  EXPECT_TRUE(r.health->bodyParts.back().Is(&r.Part(BodyParts::head))) << "appended, not sorted in";
  EXPECT_EQ(r.health->healthState, HealthState::oneLegMissing) << "a restore never changes the state";
  EXPECT_FLOAT_EQ(r.health->BindingValue(), 0.1f) << "left leg present, right missing";
  EXPECT_EQ(BallScale(r), r.health->GetScale(6));
  ASSERT_EQ(f.Named("Stack").size(), 1u);
  EXPECT_EQ(f.Named("Stack").front()->GetTransform().Position(), r.PartAt(BodyParts::head));
  f.Seconds(1.05);
  EXPECT_TRUE(f.Named("Stack").empty()) << "the restore effect goes after 1 s";

  r.health->AddBody();
  EXPECT_EQ(r.health->legCount, 0);
  EXPECT_FLOAT_EQ(r.health->BindingValue(), 0.0f);
  const float full = r.health->speed;
  // A deliberately wrong size: without it the ball would already have the full scale, and the last
  // check could not tell whether AddBody refreshed it.
  r.ball->GetTransform().SetLocalScale(engine::Vec3(0.5f));
  r.health->AddBody();  // nothing left to restore
  EXPECT_FLOAT_EQ(r.health->speed, full);
  EXPECT_EQ(r.health->bodyParts.size(), 7u);
  EXPECT_EQ(BallScale(r), r.health->GetScale(7)) << "only the ball is refreshed";
}

TEST(HealthTest, RestoringALegAfterBothWereLostKeepsTheState) {
  HandBuiltRaceFixture f;
  Runner r = f.AddRunner();
  f.Frames(1);
  f.Play();
  f.Knock(r, BodyParts::rightLeg);
  f.Knock(r, BodyParts::leftLeg);
  ASSERT_EQ(r.health->healthState, HealthState::twoLegsMissing);
  r.health->AddBody();  // the left leg, lower priority, comes back first
  EXPECT_EQ(r.health->legCount, 1);
  EXPECT_FLOAT_EQ(r.health->BindingValue(), 0.1f);
  // The state keeps what the losses left behind, so legCount, and not healthState, tells how many
  // legs are missing now.
  EXPECT_EQ(r.health->healthState, HealthState::twoLegsMissing);
  EXPECT_TRUE(r.footPrint->IsPlaying());
}

TEST(HealthTest, LandingTrimsTheBodyToTheShrunkenBall) {
  struct Case {
    int flightSteps;
    int hidden;
  };
  // 9/7 is the full ball; each step takes 0.001 off it.
  const Case cases[] = {
      {0, 0},    // not shrunk at all: exactly the scale value of 7
      {1, 1},    // just below it: six parts
      {500, 4},  // between the scale values of 3 and 4: the four highest priorities go
      {900, 0},  // below the scale value of 1: nothing is trimmed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flightSteps);
    HandBuiltRaceFixture f;
    Runner r = f.AddRunner();
    f.Frames(1);
    f.Play();
    if (c.flightSteps == 0) {
      r.health->ChangeState();
    } else {
      auto* flight = r.root->AddComponent<Flight>();
      flight->health = r.health;
      // Set last, since a non-zero count starts the flight. After 500 steps the ball is at about
      // 1.286 - 0.5 = 0.786, after 900 at about 0.386.
      flight->steps = c.flightSteps;
      // Six frames for every five steps, rounded down, and two to spare: 3 frames for 1 step, 602
      // for 500, 1082 for 900. With too few frames the flight would not land before the check.
      f.Frames(c.flightSteps * 6 / 5 + 2);
    }
    f.Frames(2);
    EXPECT_EQ(r.health->removedBodyParts.size(), static_cast<size_t>(c.hidden));
    // Relies on kSevenParts listing the parts from the highest priority down, so the first entries
    // are the ones a trim takes.
    for (int i = 0; i < c.hidden; ++i) EXPECT_TRUE(r.Part(racetest::kSevenParts[static_cast<size_t>(i)].kind).isMissing);
    EXPECT_TRUE(f.Named("Strand").empty()) << "a trim leaves no strands";
  }
}

TEST(HealthTest, TrimTakesChildrenAlong) {
  HandBuiltRaceFixture f;
  Runner r = f.AddRunner();
  r.Part(BodyParts::rightHand).children = {r.parts[BodyParts::head]};
  f.Frames(1);
  f.Play();
  // Between the scale values of 5 and 6: two hides, the first taking the head along.
  r.ball->GetTransform().SetLocalScale(engine::Vec3(r.health->GetScale(5.5f)));
  r.health->ChangeState();
  f.Frames(2);
  // The trim hides the right hand and the left hand, and the head goes as a child on top: 7 - 3 =
  // 4, while the ball stands for 5. Children do not reduce the number of hides.
  EXPECT_EQ(r.health->bodyParts.size(), 4u) << "fewer than the ball stands for";
  EXPECT_TRUE(r.Part(BodyParts::head).isMissing);
  EXPECT_TRUE(r.Part(BodyParts::leftHand).isMissing);
}
