/*
 * Checks how a runner loses and regains body parts, by putting small trigger spheres on the parts
 * of a hand-built runner and running frames until physics reports the touch, or by calling Hide
 * and Show directly. Each test builds its own fixture, so no scene state passes between them.
 * Outcomes are read from the part's isMissing, from the lists and speed in Health, and from the
 * obstacle's lastPlayer, which decides whether a touch costs a part. Timed effects are measured in
 * game time, not wall time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/HUDPanel.h"
#include "tests/game/body/HandBuiltRaceFixture.h"
#include "tests/support/LogCapture.h"

using game::BodyParts;
using racetest::HandBuiltRaceFixture;
using racetest::Runner;
using racetest::RunnerOptions;

namespace {

RunnerOptions Rival(const char* name, int id, engine::Vec3 at) {
  RunnerOptions o;
  o.name = name;
  o.isPlayer = false;
  o.playerId = id;
  o.position = at;
  return o;
}

// Runs frames until `done` holds (at most `limit`), and returns the game time then.
template <class F>
double FramesUntil(HandBuiltRaceFixture& f, F done, int limit) {
  // The condition is tested before each frame, so nothing runs if it already holds. Running out of
  // frames returns a time as well, so callers must check the condition themselves.
  for (int i = 0; i < limit && !done(); ++i) f.Frames(1);
  return f.Now();
}

}  // namespace

TEST(BodyPartTest, PlayersLostPartLeavesAStrandThatIsLetGoAfterOneSecondAndDestroyedTwoLater) {
  HandBuiltRaceFixture f;
  Runner r = f.AddRunner();
  f.Frames(1);
  f.Play();
  f.AddObstacle(r.PartAt(BodyParts::rightLeg));
  const double lost = FramesUntil(f, [&] { return r.Part(BodyParts::rightLeg).isMissing; }, 4);
  ASSERT_TRUE(r.Part(BodyParts::rightLeg).isMissing);

  ASSERT_EQ(f.Named("Strand").size(), 1u);
  engine::GameObject* strand = f.Named("Strand").front();
  // The raw pointer dangles once the strand is destroyed; this reference turns empty instead, so
  // the end of the strand can be watched through it.
  const engine::Ref<engine::GameObject> strandRef(strand);
  auto* ded = strand->GetComponent<game::RopeRelease>();
  engine::ParticleAttachment* attachment = ded->particleAttachment.Get();
  engine::GameObject* point = r.ropePoints[BodyParts::rightLeg];
  EXPECT_TRUE(attachment->target.Is(point)) << "the strand hangs from the part's rope point";
  EXPECT_TRUE(point->GetComponent<game::RopePos>()->rope.Is(ded));
  // Red is the first entry of the default colours in RunnerOptions.
  EXPECT_EQ(ded->meshRenderer->GetMaterial()->Color(), engine::Vec4(1, 0, 0, 1)) << "in the player's colour";
  ASSERT_EQ(f.Named("Burst").size(), 1u);
  EXPECT_EQ(f.Named("Burst").front()->GetComponent<engine::ParticleRenderer>()->GetMaterial()->Color(),
            engine::Vec4(1, 0, 0, 1));

  const double released = FramesUntil(f, [&] { return !attachment->target; }, 120);
  // The tolerance is a little over two frames (2/60 s is about 0.033), since both times are read
  // at frame ends.
  EXPECT_NEAR(released - lost, 1.0, 0.04);
  EXPECT_TRUE(strandRef);
  const double destroyed = FramesUntil(f, [&] { return !strandRef; }, 200);
  EXPECT_FALSE(strandRef);
  EXPECT_NEAR(destroyed - released, 2.0, 0.04);
  EXPECT_TRUE(f.Named("Burst").empty()) << "the burst has removed itself";
}

TEST(BodyPartTest, AnObstacleTakesOnePartFromARunnerInARow) {
  HandBuiltRaceFixture f;
  Runner a = f.AddRunner(Rival("A", 1, engine::Vec3(0, 0, 0)));
  // Five units apart, so an obstacle on one runner reaches no part of the other.
  Runner b = f.AddRunner(Rival("B", 2, engine::Vec3(5, 0, 0)));
  game::ObstacleCollider* obstacle = f.AddObstacle(a.PartAt(BodyParts::rightHand));
  engine::Transform& t = obstacle->GetTransform();
  f.Frames(2);
  EXPECT_EQ(obstacle->lastPlayer, 1);
  EXPECT_EQ(a.health->removedBodyParts.size(), 1u);

  // The same obstacle is moved, not a new one added, because the memory of whom it hurt last lives
  // in the obstacle.
  t.SetPosition(a.PartAt(BodyParts::leftHand));
  f.Frames(2);
  EXPECT_EQ(a.health->removedBodyParts.size(), 1u) << "the same runner is spared";
  EXPECT_FALSE(a.Part(BodyParts::leftHand).isMissing);

  // Alternating runners each lose a part on every touch.
  t.SetPosition(b.PartAt(BodyParts::rightHand));
  f.Frames(2);
  EXPECT_EQ(obstacle->lastPlayer, 2);
  t.SetPosition(a.PartAt(BodyParts::head));
  f.Frames(2);
  t.SetPosition(b.PartAt(BodyParts::head));
  f.Frames(2);
  // The touches ran A, A, B, A, B. The second was spared, which leaves right hand and head lost
  // for both.
  EXPECT_EQ(a.health->removedBodyParts.size(), 2u);
  EXPECT_EQ(b.health->removedBodyParts.size(), 2u);
}

TEST(BodyPartTest, RunnerWithIdZeroIsSparedByAFreshObstacle) {
  HandBuiltRaceFixture f;
  // Id 0 equals the lastPlayer of an obstacle that has touched nobody, so the very first touch
  // already counts as a repeat.
  Runner r = f.AddRunner(Rival("Zero", 0, engine::Vec3(0.0f)));
  game::ObstacleCollider* obstacle = f.AddObstacle(r.PartAt(BodyParts::head));
  f.Frames(3);
  EXPECT_FALSE(r.Part(BodyParts::head).isMissing);
  EXPECT_EQ(obstacle->lastPlayer, 0);
}

TEST(BodyPartTest, PlayersScreenFlashesRedEvenWhenSpared) {
  HandBuiltRaceFixture f;
  engine::GameObject* hud = f.Named("HUD").front();
  engine::GameObject* red = f.Scene().CreateObject("RedScreen", hud);
  // Starts hidden, so finding it active later proves that the touch switched it on.
  red->SetActive(false);
  hud->AddComponent<game::HUDPanel>()->redScreen = red;
  hud->SetActive(true);
  Runner r = f.AddRunner();
  f.Frames(1);
  game::ObstacleCollider* obstacle = f.AddObstacle(r.PartAt(BodyParts::rightHand));
  obstacle->lastPlayer = r.health->playerId;  // this obstacle hurt the player last
  f.Frames(2);
  EXPECT_FALSE(r.Part(BodyParts::rightHand).isMissing);
  EXPECT_TRUE(red->ActiveSelf());
  f.Seconds(0.4);
  EXPECT_FALSE(red->ActiveSelf());
}

TEST(BodyPartTest, PickupIsDestroyedAndBringsBackAPart) {
  // With a part lost first, the pickup brings six back to seven; with none lost, the count must
  // stay at seven. Both cases therefore share the same expectations.
  for (bool lostBefore : {true, false}) {
    SCOPED_TRACE(lostBefore);
    HandBuiltRaceFixture f;
    Runner r = f.AddRunner();
    f.Frames(1);
    f.Play();
    // The obstacle Knock adds stays at the hand. It has already hurt this runner, so the part is
    // spared when it returns there.
    if (lostBefore) f.Knock(r, BodyParts::leftHand);
    const engine::Ref<engine::GameObject> pickup(f.AddPickup(r.PartAt(BodyParts::chest)));
    f.Frames(2);
    EXPECT_FALSE(pickup);
    EXPECT_EQ(r.health->bodyParts.size(), 7u);
    EXPECT_FLOAT_EQ(r.health->speed, 5.0f);
    EXPECT_EQ(r.ball->GetTransform().LocalScale().x, r.health->GetScale(7));
  }
}

TEST(BodyPartTest, HideOnAMissingPartDoesNothing) {
  HandBuiltRaceFixture f;
  Runner r = f.AddRunner();
  f.Frames(1);
  f.Play();
  r.Part(BodyParts::torso).Hide(true, 1.0f);
  // No frame runs between the call and this check, so the loss cannot wait for a later callback.
  EXPECT_TRUE(r.Part(BodyParts::torso).isMissing) << "the loss is reported before Hide returns";
  EXPECT_EQ(r.health->removedBodyParts.size(), 1u);
  r.Part(BodyParts::torso).Hide(true, 1.0f);
  EXPECT_EQ(r.health->removedBodyParts.size(), 1u);
  // One lost part costs 0.2 of the full speed of 5.0; counting the second Hide too would give 4.6.
  EXPECT_FLOAT_EQ(r.health->speed, 4.8f);
  r.Part(BodyParts::torso).Show();
  EXPECT_FALSE(r.Part(BodyParts::torso).isMissing);
  EXPECT_TRUE(r.Part(BodyParts::torso).GetGameObject().ActiveSelf());
}

TEST(BodyPartTest, PartsListingEachOtherAsChildrenStillEnd) {
  HandBuiltRaceFixture f;
  Runner r = f.AddRunner();
  game::BodyPart& a = r.Part(BodyParts::rightHand);
  game::BodyPart& b = r.Part(BodyParts::leftHand);
  a.children = {&b};
  // Hiding the first part takes its child along, which leads back to the first part and to itself.
  // The walk ends only if parts already lost are passed over.
  b.children = {&a, &b};
  f.Frames(1);
  f.Play();
  a.Hide(false, 1.0f);
  EXPECT_TRUE(a.isMissing);
  EXPECT_TRUE(b.isMissing);
  EXPECT_EQ(r.health->removedBodyParts.size(), 2u) << "each part is lost once";
  EXPECT_FLOAT_EQ(r.health->speed, 4.6f);
}

TEST(BodyPartTest, PartWithoutAUsableRopePointLosesNoStrandButStillFalls) {
  struct Case {
    const char* name;
    std::function<void(Runner&)> breakIt;
  };
  const Case cases[] = {
      {"rope point inside the part", [](Runner& r) {
         // The point now hangs under the very part about to be lost, so it is no longer an
         // independent place for a strand to hang from.
         r.ropePoints[BodyParts::head]->SetParent(&r.Part(BodyParts::head).GetGameObject());
       }},
      {"no RopePos", [](Runner& r) { r.ropePoints[BodyParts::head]->GetScene().Destroy(r.ropePoints[BodyParts::head]->GetComponent<game::RopePos>()); }},
      {"no rope point", [](Runner& r) { r.Part(BodyParts::head).ropePos.Reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandBuiltRaceFixture f;
    Runner r = f.AddRunner();
    c.breakIt(r);
    f.Frames(1);
    f.Play();
    // Capture starts after the setup and the first frame, so the one error counted below comes
    // from the knock itself.
    testsupport::LogCapture log;
    f.Knock(r, BodyParts::head);
    EXPECT_TRUE(r.Part(BodyParts::head).isMissing);
    EXPECT_TRUE(f.Named("Strand").empty()) << "no strand that nothing would ever let go";
    EXPECT_EQ(log.Count(spdlog::level::err), 1);
  }
}
