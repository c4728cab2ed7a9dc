/*
 * Steers the runner with injected keys and finger moves and checks the heading and the sideways
 * shift that follow. Each test builds a KeyRace, which is already half a second into the race when
 * its constructor returns, then alternates input with frames. An injected key stays down until its
 * release is injected, and input shows its effect only once frames have run. Keys give a passing
 * steer that falls back to the road's heading, while a finger's drag sets a heading that stays.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/input/FollowFingerRotate.h"
#include "platform/math/Rotation.h"
#include "tests/content/TestLevelFixture.h"

using namespace contenttest;
using engine::Key;
using engine::Vec3;

namespace {

// The player alone on a road, half a second into the race.
struct KeyRace : TestLevelFixture {
  explicit KeyRace(std::vector<std::string> recipe) : TestLevelFixture(std::move(recipe)) {
    // Rivals are switched off before the race starts, so that no contact with one can turn or
    // shift the runner.
    for (engine::GameObject* r : Rivals()) r->SetActive(false);
    Play();
    Seconds(0.5);
  }
  float Yaw() { return engine::Yaw(Player()->GetTransform().Rotation()); }
  // World x equals the sideways offset only where the road runs along Z, so this suits the
  // straight recipes and not the bend.
  float X() { return Player()->GetTransform().Position().x; }
  // The road's heading where the player is.
  float RoadYaw() {
    const engine::BezierPath* road = Player()->GetComponent<game::PlayerController>()->roadPath.Get();
    const float along = road->GetClosestDistanceAlongPath(Player()->GetTransform().Position());
    // Stop keeps a distance beyond the road's end at the end instead of wrapping round.
    const Vec3 d = road->GetDirectionAtDistance(along, engine::EndOfPathInstruction::Stop);
    // The angle is 0 along +Z and grows towards +X, so a direction of (1, 0, 0) gives 90 degrees.
    // The slope of the road plays no part.
    return glm::degrees(std::atan2(d.x, d.z));
  }
  // No frame runs after the release, so the caller has to run some before the runner can react to
  // it.
  void Hold(Key key, double seconds) {
    engine::Input::Get().InjectKey(key, true);
    Seconds(seconds);
    engine::Input::Get().InjectKey(key, false);
  }
};

}  // namespace

TEST(KeyboardSteering, ATapMovesTheRunnerAboutOneUnitAsideAndLeavesItRunningAlongTheRoad) {
  const struct {
    Key key;
    float side;
  } cases[] = {{Key::Right, 1.0f}, {Key::D, 1.0f}, {Key::Left, -1.0f}, {Key::A, -1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    // A new race for each key keeps one case's shift and heading out of the next.
    KeyRace f({"straight", "straight", "straight", "end"});
    const float x0 = f.X();
    f.Hold(c.key, 0.2);
    f.Seconds(1.0);
    EXPECT_NEAR(f.Yaw(), 0.0f, 2.0f) << "the heading is back along the road within a second";
    f.Seconds(1.0);
    // The sign turns a move to the key's own side positive, so one pair of limits serves left and
    // right.
    const float moved = (f.X() - x0) * c.side;
    EXPECT_GT(moved, 0.6f);
    EXPECT_LT(moved, 1.5f);
  }
}

TEST(KeyboardSteering, HoldingSwingsTheHeadingOutSmoothlyToABoundedAngle) {
  KeyRace f({"straight", "straight", "straight", "end"});
  engine::Input::Get().InjectKey(Key::Right, true);
  float last = f.Yaw();
  float biggestStep = 0.0f;
  for (int i = 0; i < 60; ++i) {
    f.Frames(1);
    // The largest change within one frame is kept, because the final angle alone would not show a
    // heading that jumped there at once.
    biggestStep = std::max(biggestStep, std::abs(f.Yaw() - last));
    last = f.Yaw();
  }
  EXPECT_GT(last, 25.0f);
  EXPECT_LT(last, 40.0f) << "held, it stays a steer, not a spin";
  EXPECT_LT(biggestStep, 4.0f) << "no jump from one frame to the next";
  engine::Input::Get().InjectKey(Key::Right, false);
  f.Seconds(1.0);
  EXPECT_NEAR(f.Yaw(), 0.0f, 2.0f);
}

TEST(KeyboardSteering, OnABendTheHeadingReturnsAlongTheRoadNotToWhereItWas) {
  KeyRace f({"straight", "curveRight", "curveRight", "end"});
  f.Seconds(1.5);  // onto the bend
  f.Hold(Key::Left, 0.2);
  for (int i = 0; i < 4; ++i) {
    f.Seconds(0.5);
    // The road keeps turning under the runner, so a heading that went back to its value before the
    // tap would drift away from RoadYaw over these two seconds.
    EXPECT_NEAR(f.Yaw(), f.RoadYaw(), 4.0f) << "at " << 0.5 * (i + 1) << " s";
  }
}

TEST(KeyboardSteering, AFingerTakesOverFromTheKeys) {
  KeyRace f({"straight", "straight", "straight", "end"});
  f.Hold(Key::Left, 0.3);
  // The heading the keys were asking for when the finger came down: 18 degrees per unit.
  const float before = 18.0f * f.FindAnywhere("Steering Point")->GetComponent<game::FollowFingerRotate>()->Indicator().x;
  const engine::Vec2 from(200, 300);
  engine::Input::Get().InjectPointerDown(from);
  f.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    // Each move is an absolute position counted from the press point, so ten steps end 50 pixels
    // to the right, not 275.
    engine::Input::Get().InjectPointerMove(from + engine::Vec2(5.0f * i, 0));
    f.Frames(1);
  }
  engine::Input::Get().InjectPointerUp(from + engine::Vec2(50.0f, 0));
  // The wait is longer than the second in which a key's steer fades in the tests above, so a pull
  // back to the road would show.
  f.Seconds(1.5);
  // 50 pixels of 540 ask for 1/540 * 50 * 10 units of 18 degrees each, from where the keys left it.
  EXPECT_NEAR(f.Yaw(), before + 16.7f, 1.0f) << "the drag's heading stays; the keys no longer pull it back";
}
