#include <gtest/gtest.h>

#include <set>

#include "content/StartingGrid.h"
#include "content/TagNearFade.h"
#include "game/screens/NameTag.h"
#include "platform/camera/Camera.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/ui/WorldTextLabel.h"
#include "game/screens/HUDPanel.h"
#include "tests/content/TestLevelFixture.h"

using namespace contenttest;
using engine::Vec2;
using engine::Vec3;
using game::GameState;

TEST(Race, TheRoadIsAssembledAndRunnersStandOnItsFirstSegment) {
  TestLevelFixture f({"straight", "ramp", "curveRight", "end"});
  game::Level* level = f.TheLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->createdRoads.size(), 4u);
  EXPECT_NE(f.Scene().Find("Finish Line"), nullptr);
  f.Frames(3);
  auto* tracker = f.Player()->GetComponent<game::Distance>();
  EXPECT_EQ(level->IndexOfRoad(tracker->roadPath.Get()), 0) << "runners start inside the first segment's volume";
}

TEST(Race, WithNoInputThePlayerFinishesAStraightRoad) {
  TestLevelFixture f({"straight", "end"});
  f.Play();
  f.RunRace(20);
  EXPECT_TRUE(f.Manager()->CheckState(GameState::Completed));
  f.Seconds(1.5);
  EXPECT_TRUE(f.Shown(game::Panels::LevelCompletePanel));
  EXPECT_FALSE(f.Shown(game::Panels::HUDPanel));
}

TEST(Race, RunningStraightOffACurveEndsOnTheGround) {
  // Whatever keeps the rivals on the road and on a bridge does not hold the player.
  for (const char* bend : {"curveRight", "plankRight"}) {
    SCOPED_TRACE(bend);
    TestLevelFixture f({"straight", bend, "straight", "end"});
    f.Play();
    f.RunRace(30);
    EXPECT_TRUE(f.Manager()->CheckState(GameState::GameOver));
    EXPECT_GT(f.Player()->GetTransform().Position().y, content::kGroundTop - 1.0f) << "it did not fall through";
  }
}

TEST(Race, ADragToTheRightTurnsTheRunnerRight) {
  TestLevelFixture f({"straight", "straight", "end"});
  f.Play();
  f.Seconds(0.5);
  const Vec2 from(200, 300);
  engine::Input::Get().InjectPointerDown(from);
  f.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    engine::Input::Get().InjectPointerMove(from + Vec2(5.0f * i, 0));
    f.Frames(1);
  }
  f.Seconds(0.5);
  const Vec3 forward = f.Player()->GetTransform().Forward();
  EXPECT_GT(forward.x, 0.1f) << "heading to the right of +Z";
  EXPECT_GT(f.Player()->GetTransform().Position().x, 0.05f);
}

TEST(Race, ARivalOvertakesAPlayerHeldStillAndTheRankingFollows) {
  TestLevelFixture f({"straight", "straight", "end"});
  // The player a little ahead at the start, then held in place.
  f.Player()->GetTransform().SetPosition(Vec3(0, 0, 8));
  f.Play();
  f.Seconds(0.6);
  EXPECT_EQ(f.TextOf("Placement Text"), "1st");
  f.Player()->GetComponent<game::Health>()->speed = 0.0f;
  f.Seconds(2.0);
  const std::string placement = f.TextOf("Placement Text");
  EXPECT_TRUE(placement == "3rd" || placement == "4th" || placement == "5th") << placement;
  // Exactly one leader marker shows, over a runner ahead of the player.
  int shown = 0;
  for (engine::Ref<game::Distance>& d : f.Manager()->distances)
    if (d && d->leaderMarker && d->leaderMarker->ActiveSelf()) {
      ++shown;
      EXPECT_FALSE(d->isPlayer);
    }
  EXPECT_EQ(shown, 1);
}

TEST(Race, RanksReadFirstToNth) {
  for (auto [rank, text] : std::vector<std::pair<int, std::string>>{{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {21, "21th"}, {0, "0th"}})
    EXPECT_EQ(game::HUDPanel::PlacementText(rank), text);
}

TEST(Race, RivalsStopAtTheEndOfTheRun) {
  TestLevelFixture f({"straight", "end"});
  f.Play();
  f.RunRace(20);
  ASSERT_TRUE(f.Manager()->CheckState(GameState::Completed));
  f.Frames(5);
  std::vector<Vec3> before;
  for (engine::GameObject* r : f.Rivals()) before.push_back(r->GetTransform().Position());
  f.Seconds(1);
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_NEAR(glm::length(f.Rivals()[i]->GetTransform().Position() - before[i]), 0.0f, 0.05f);
}

TEST(Race, ARampThrowsThePlayerIntoTheAirWithARopeAndItLandsTrimmed) {
  TestLevelFixture f({"ramp", "straight", "end"});
  f.Play();
  bool jumped = false, roped = false;
  for (int i = 0; i < 6 * 60; ++i) {
    f.Frames(1);
    auto* p = f.Player()->GetComponent<game::PlayerController>();
    jumped |= p->jump;
    roped |= static_cast<bool>(p->ropeInst);
  }
  EXPECT_TRUE(jumped);
  EXPECT_TRUE(roped) << "the rope comes a second into the flight";
  EXPECT_FALSE(f.Player()->GetComponent<game::PlayerController>()->jump) << "landed";
  EXPECT_LT(f.Player()->GetComponent<game::Health>()->bodyParts.size(), 7u) << "a long flight costs parts";
}

// The player runs on for a second past the line and is ranked all the while: a rival that got
// there first stops further on than that, so the last placement says who crossed first.
TEST(Race, TheLastPlacementSaysWhoCrossedTheLineFirst) {
  struct Case {
    const char* name;
    float lead;  // of the first rival over the player; the others trail
    const char* placement;
  };
  for (const Case& c : {Case{"a rival far ahead", 40.0f, "2nd"}, Case{"a rival just ahead", 8.0f, "2nd"},
                        Case{"every rival just behind", -8.0f, "1st"}}) {
    SCOPED_TRACE(c.name);
    TestLevelFixture f({"straight", "straight", "end"});
    const float start = 20.0f;
    f.Player()->GetTransform().SetPosition(Vec3(0, 0, start));
    const std::vector<engine::GameObject*> rivals = f.Rivals();
    for (size_t i = 0; i < rivals.size(); ++i)
      rivals[i]->GetTransform().SetPosition(Vec3(rivals[i]->GetTransform().Position().x, 0, start + (i == 0 ? c.lead : -8.0f)));
    f.Play();
    f.RunRace(20);
    ASSERT_TRUE(f.Manager()->CheckState(GameState::Completed));
    f.Seconds(1.0);  // the ranking's last tick
    EXPECT_EQ(f.TextOf("Placement Text"), c.placement);
    const float line = f.Scene().Find("Finish Line")->GetTransform().Position().z;
    if (c.lead > 0.0f) {
      EXPECT_GT(rivals[0]->GetTransform().Position().z, f.Player()->GetTransform().Position().z)
          << "stopped past where the player stopped, " << f.Player()->GetTransform().Position().z - line << " past the line";
    }
  }
}

// The pack lines up ahead of the player, each rival by its own draw of up to a share of the road.
TEST(Race, ThePackStartsAheadOfThePlayerAlongTheFirstSegment) {
  TestLevelFixture f({"straight", "straight", "straight", "end"});
  float road = 0.0f;
  for (const auto& path : f.TheLevel()->createdRoads) road += path->Length();
  const auto* grid = f.TheLevel()->GetComponent<content::StartingGrid>();
  ASSERT_NE(grid, nullptr);
  const float start = f.Player()->GetTransform().Position().z;
  const float firstLength = f.TheLevel()->createdRoads.front()->Length();
  std::set<float> leads;
  for (engine::GameObject* r : f.Rivals()) {
    const float lead = r->GetTransform().Position().z - start;
    EXPECT_GE(lead, 0.0f);
    EXPECT_LE(lead, grid->maxLead * road + 1e-3f);
    EXPECT_LE(start + lead, firstLength - grid->clearOfEnd + 1e-3f) << "still on the first segment";
    leads.insert(lead);
  }
  EXPECT_EQ(leads.size(), f.Rivals().size()) << "a lead of its own for each";
}

// A rival's tag fades out as it nears the camera (a rival just behind the player would fill the
// bottom of the screen with it) and comes back as it leaves.
TEST(Race, ARivalsTagFadesOutNearTheCamera) {
  TestLevelFixture f({"straight", "straight", "end"});
  engine::GameObject* rival = f.Rivals().front();
  engine::GameObject* tagObject = rival->FindChild("Name Tag");
  ASSERT_NE(tagObject, nullptr);
  const auto* fade = tagObject->GetComponent<content::TagNearFade>();
  const auto* tag = tagObject->GetComponent<game::NameTag>();
  ASSERT_NE(fade, nullptr);
  const Vec3 tagAbove = tagObject->GetTransform().Position() - rival->GetTransform().Position();
  struct Case {
    float distance;  // from the camera to the tag
    float shown;     // the nickname's alpha and the flag's scale
  };
  const float middle = (fade->hiddenWithin + fade->shownFrom) * 0.5f;
  for (const Case& c : {Case{12.0f, 1.0f}, Case{middle, 0.5f}, Case{fade->hiddenWithin - 1.0f, 0.0f}, Case{12.0f, 1.0f}}) {
    SCOPED_TRACE(c.distance);
    const engine::Transform& camera = engine::Camera::Main()->GetTransform();
    // Straight ahead of the camera, along the road.
    rival->GetTransform().SetPosition(camera.Position() + Vec3(0, 0, c.distance) - tagAbove);
    f.Frames();
    EXPECT_NEAR(tag->nameTxt->color.a, c.shown, 0.02f);
    EXPECT_NEAR(tag->flagImg->GetTransform().LocalScale().x, c.shown, 0.02f);
  }
}
