/*
 * Drives the playground scene with injected taps and drags and checks where the follower, the
 * rotator and the joystick's mover end up. A test builds its own PlaygroundFixture, may pick a
 * mode with Select, moves the pointer with DragAndHold and reads positions, labels or flags back
 * from objects found by name. The expected places are worked out from pixels, so they hold only
 * for the fixture's screen size. DragAndHold leaves the pointer down, so a second drag in the same
 * test needs Release first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/Playground.h"
#include "game/feedback/CameraShake.h"
#include "game/input/ControllerFollowFinger.h"
#include "game/input/ControllerFollowFingerRotate.h"
#include "game/screens/NameTag.h"
#include "platform/store/DataFolder.h"
#include "platform/ui/DynamicJoystick.h"
#include "platform/ui/WorldTextLabel.h"
#include "tests/content/GameSceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using contenttest::GameSceneFixture;
using engine::Vec2;
using engine::Vec3;
namespace names = content::playground;

namespace {

// The playground on a 540 x 960 screen: a drag of 54 pixels is one unit of indicator travel, and
// the joystick's ring has a radius of 90 pixels.
struct PlaygroundFixture : GameSceneFixture {
  explicit PlaygroundFixture(std::shared_ptr<engine::Storage> storage = nullptr)
      : GameSceneFixture(content::kPlaygroundScene, std::move(storage)) {
    // One frame runs before any test code, so lookups and taps meet a scene that is already
    // running.
    Frames();
  }
  void Select(const std::string& button) {
    Tap(CentreOf(button));
    // The extra frame lets the choice take effect before anything is read or dragged. A pattern
    // button is tapped after its mode's button, as in "JOYSTICK Button" and then "Joystick H
    // Button"; the follow mode is live from the start.
    Frames();
  }
  // The lookup's result is used unchecked here and in the two below, so the name must exist in the
  // scene, on an active object or an inactive one.
  std::string LabelOf(const char* name) { return FindAnywhere(name)->GetComponent<engine::WorldTextLabel>()->text; }
  Vec3 LocalOf(const char* name) { return FindAnywhere(name)->GetTransform().LocalPosition(); }
  Vec3 WorldOf(const char* name) { return FindAnywhere(name)->GetTransform().Position(); }
  // Presses at `from`, then moves by `by` on the next frame and holds for `frames` frames.
  // Returns the physics steps of the frames held.
  int DragAndHold(Vec2 from, Vec2 by, int frames) {
    engine::Input::Get().InjectPointerDown(from);
    Frames();
    engine::Input::Get().InjectPointerMove(from + by);
    Frames();
    // Read after the press and the move have had their frames, so only the steps of the held
    // frames are counted.
    const double start = engine.GetTime().FixedTime();
    Frames(frames);
    // The half rounds to the nearest whole step: a quotient of 9.9999 would otherwise be cut to 9.
    return static_cast<int>((engine.GetTime().FixedTime() - start) / engine::Time::kFixedStep + 0.5);
  }
  void Release(Vec2 at) {
    engine::Input::Get().InjectPointerUp(at);
    Frames();
  }
};

// Half of the 540 pixel width, so the longest sideways drag used here, 270 pixels to the right,
// still ends at the screen's edge.
const Vec2 kMiddle(270.0f, 420.0f);

// Compares by distance, so one tolerance bounds the error of all three axes together.
void ExpectNear(Vec3 got, Vec3 want, float tolerance, const std::string& label) {
  EXPECT_NEAR(glm::distance(got, want), 0.0f, tolerance) << label << ": got " << got.x << "," << got.y << "," << got.z;
}

}  // namespace

TEST(Playground, PlaysOnAStoreOfItsOwnInPlayWithoutLevels) {
  testsupport::TempDir dir;
  auto disk = std::make_shared<engine::Storage>(engine::ResolveDataFolder(dir.Str(), engine::Environment::FromMap({})));
  // A pending level-up is what a start of the real game would consume, so a playground writing to
  // this store would change it.
  disk->Prefs().SetInt("LevelUp", 1);
  disk->Prefs().SetInt("Level", 4);
  PlaygroundFixture f(disk);
  EXPECT_TRUE(f.Manager()->CheckState(game::GameState::Play));
  EXPECT_FALSE(f.Manager()->levelManager);
  EXPECT_NE(&engine::TheStorage(), disk.get());
  EXPECT_TRUE(engine::TheStorage().IsInMemory());
  f.DragAndHold(kMiddle, Vec2(100.0f, 0.0f), 30);
  f.Release(kMiddle + Vec2(100.0f, 0.0f));
  // The default of -1 tells a key that was erased from one that kept its value.
  EXPECT_EQ(disk->Prefs().GetInt("LevelUp", -1), 1);
  EXPECT_EQ(disk->Prefs().GetInt("Level", -1), 4);
}

TEST(Playground, OnlyTheSelectedControllersRigIsLive) {
  PlaygroundFixture f;
  const std::pair<const char*, const char*> modes[] = {
      {"FOLLOW Button", names::kFollowRig}, {"ROTATE Button", names::kRotateRig}, {"JOYSTICK Button", names::kJoystickRig}};
  for (const auto& [button, rig] : modes) {
    f.Select(button);
    // Comparing pointers is enough here, because `rig` was copied from this same array; the next
    // check compares text, as its constant comes from outside the array.
    for (const auto& other : modes) EXPECT_EQ(f.FindAnywhere(other.second)->ActiveSelf(), other.second == rig) << button;
    EXPECT_EQ(f.FindAnywhere(names::kJoystick)->ActiveInHierarchy(), std::string(rig) == names::kJoystickRig);
  }
}

TEST(Playground, RunnersCarryNameTagsWithDifferentNicknames) {
  PlaygroundFixture f;
  // With the follow rig live from the start, these two taps see to it that each rig has been live
  // once before the tags are read. The search then has to include inactive objects, since two rigs
  // are off again.
  f.Select("ROTATE Button");
  f.Select("JOYSTICK Button");
  std::set<std::string> nicknames;
  const auto tags = f.Scene().FindObjectsOfType<game::NameTag>(true);
  ASSERT_EQ(tags.size(), 3u);
  for (game::NameTag* tag : tags) nicknames.insert(tag->nameTxt->text);
  // A set drops duplicates, so three entries mean three different names.
  EXPECT_EQ(nicknames.size(), 3u);
  EXPECT_EQ(nicknames.count(""), 0u);
}

TEST(Playground, FollowFingerPatternsOverAFixedNumberOfFrames) {
  struct Case {
    const char* button;
    Vec2 drag;
    Vec3 end;  // the follower's place in the holder after 90 frames
  };
  // The indicator starts 2 ahead of the follower; a drag of (108, 54) pixels takes it to (2, 0, 3).
  const Case cases[] = {
      {"Follow H Button", {108, 54}, {2, 0, 0}},
      {"Follow V Button", {108, 54}, {0, 0, 3}},
      {"Follow BOTH Button", {108, 54}, {2, 0, 3}},
      {"Follow ROUND Button", {270, 162}, {5 * std::sqrt(0.5f), 0, 5 * std::sqrt(0.5f)}},  // (5, 0, 5) held to a radius of 5
  };
  // A fresh scene for each case puts the indicator back at its start. For ROUND, 270 / 54 = 5
  // across and 162 / 54 = 3 ahead, plus the 2 it starts with, give (5, 0, 5); that is 7.07 long,
  // and cut to 5 it leaves about 3.54 on each axis.
  for (const Case& c : cases) {
    PlaygroundFixture f;
    f.Select(c.button);
    const Vec3 start = f.LocalOf(names::kFollower);
    f.DragAndHold(kMiddle, c.drag, 90);
    // The end is checked as a displacement, so the follower's own starting place drops out. Height
    // is checked apart and far more tightly, as no pattern may lift it.
    const Vec3 moved = f.LocalOf(names::kFollower) - start;
    ExpectNear(Vec3(moved.x, 0.0f, moved.z), c.end, 2e-3f, c.button);
    EXPECT_NEAR(moved.y, 0.0f, 1e-6f) << c.button;
  }
}

TEST(Playground, TheStandInRunnerIsMarkedOutPastTheRoadsEdge) {
  PlaygroundFixture f;
  auto* runner = f.FindAnywhere(names::kFollower)->GetComponent<game::RunnerOutFlag>();
  f.DragAndHold(kMiddle, Vec2(162.0f, 0.0f), 60);  // the indicator to x = 3
  EXPECT_TRUE(runner->isOut);
  EXPECT_EQ(f.LabelOf("Out Label"), "OUT!");
  f.Release(kMiddle + Vec2(162.0f, 0.0f));
  // The indicator keeps its place between drags: 162 / 54 = 3 to the left of x = 3 is 0, not -3.
  f.DragAndHold(kMiddle, Vec2(-162.0f, 0.0f), 60);  // and back to 0
  EXPECT_FALSE(runner->isOut);
  EXPECT_EQ(f.LabelOf("Out Label"), "");
}

TEST(Playground, RotatePatternsForEachModeAndSense) {
  const float s = 5.0f * std::sqrt(0.5f);
  struct Case {
    std::vector<const char*> buttons;
    Vec3 placed;
    Vec3 swung;  // after a drag of one unit right: 45 degrees
  };
  // With no button tapped the rotator turns about Z, counter-clockwise: 45 degrees take (0, 5, 0)
  // to about (-3.54, 3.54, 0). The last case changes the sense twice before the mode, so it must
  // end opposite to the one above it.
  const Case cases[] = {
      {{}, {0, 5, 0}, {-s, s, 0}},
      {{"Rotate CW Button"}, {0, 5, 0}, {s, s, 0}},
      {{"Rotate X Button"}, {5, 0, 0}, {s, 0, s}},
      {{"Rotate Y Button", "Rotate CW Button"}, {0, 0, 5}, {0, -s, s}},
      {{"Rotate CW Button", "Rotate CCW Button", "Rotate Y Button"}, {0, 0, 5}, {0, s, s}},
  };
  for (const Case& c : cases) {
    PlaygroundFixture f;
    f.Select("ROTATE Button");
    std::string label = "RotateZ";
    for (const char* b : c.buttons) {
      f.Select(b);
      label = b;
    }
    ExpectNear(f.WorldOf(names::kRotator), c.placed, 1e-4f, label + " placed");
    f.DragAndHold(kMiddle, Vec2(54.0f, 0.0f), 10);
    ExpectNear(f.WorldOf(names::kRotator), c.swung, 1e-4f, label + " swung");
    f.Release(kMiddle + Vec2(54.0f, 0.0f));
    // Only sideways travel turns the rotator, and the angle outlives the release, so this drag
    // must leave it where it was.
    f.DragAndHold(kMiddle, Vec2(0.0f, 150.0f), 10);
    ExpectNear(f.WorldOf(names::kRotator), c.swung, 1e-4f, label + " after a vertical drag");
  }
}

TEST(Playground, JoystickPatternsOverAFixedNumberOfSteps) {
  struct Case {
    const char* button;
    Vec2 drag;  // pixels from the press; 90 is a full push
    Vec3 perStep;
  };
  // A full push moves 0.2 a step. For BOTH, 54 / 90 = 0.6 gives 0.12 and 72 / 90 = 0.8 gives 0.16.
  // LINE moves at full speed even though its push is short of the ring.
  const Case cases[] = {
      {"Joystick H Button", {90, 20}, {0.2f, 0, 0}},     // sideways only, at its speed
      {"Joystick V Button", {-20, -90}, {0, 0, -0.2f}},  // forward and back only
      {"Joystick BOTH Button", {54, 72}, {0.12f, 0, 0.16f}},
      {"Joystick LINE Button", {9, 81}, {0, 0, 0.2f}},   // up: towards (x, y, 5)
  };
  for (const Case& c : cases) {
    PlaygroundFixture f;
    f.Select("JOYSTICK Button");
    f.Select(c.button);
    const Vec3 start = f.WorldOf(names::kMover);
    const int steps = f.DragAndHold(kMiddle, c.drag, 12);
    // Stops here if the held frames gave another number of steps, before the distance is judged.
    ASSERT_EQ(steps, 10) << c.button;
    ExpectNear(f.WorldOf(names::kMover) - start, c.perStep * static_cast<float>(steps), 1e-4f, c.button);
    f.Release(kMiddle + c.drag);
    // Taken after the release has had its frame; from then on the mover may not drift at all,
    // hence the exact comparison.
    const Vec3 stopped = f.WorldOf(names::kMover);
    f.Frames(10);
    EXPECT_EQ(f.WorldOf(names::kMover), stopped) << c.button << ": at rest once let go";
  }
}

TEST(Playground, TheShakeButtonShakesTheCameraAndPutsItBack) {
  PlaygroundFixture f;
  engine::GameObject* camera = f.FindAnywhere(names::kCamera);
  const Vec3 home = camera->GetTransform().LocalPosition();
  const Vec3 worldHome = camera->GetTransform().Position();
  f.Tap(f.CentreOf("SHAKE Button"));
  f.Frames();
  EXPECT_NE(camera->GetTransform().LocalPosition(), home);
  f.Seconds(1.0);
  // Exact on purpose: the shake has to restore the saved place, not settle close to it. The world
  // position is checked too, so a moved parent would also show.
  EXPECT_EQ(camera->GetTransform().LocalPosition(), home);
  EXPECT_EQ(camera->GetTransform().Position(), worldHome);
  EXPECT_FALSE(camera->GetComponent<game::CameraShake>()->shaketrue);
}

TEST(Playground, SlowMotionTogglesTheTimeScale) {
  PlaygroundFixture f;
  f.Tap(f.CentreOf("SLOWMO Button"));
  EXPECT_FLOAT_EQ(f.engine.GetTime().TimeScale(), 0.25f);
  // This tap is handled while time runs at a quarter speed.
  f.Tap(f.CentreOf("SLOWMO Button"));
  EXPECT_FLOAT_EQ(f.engine.GetTime().TimeScale(), 1.0f);
}

TEST(Playground, SwipesAreLogged) {
  // Declared before the fixture, so it listens from the scene's first frame until after the scene
  // is gone.
  testsupport::LogCapture log;
  PlaygroundFixture f;
  f.DragAndHold(kMiddle, Vec2(0.0f, 100.0f), 1);
  f.Release(kMiddle + Vec2(0.0f, 100.0f));
  // One swipe gives one line, however many frames the pointer was down.
  EXPECT_EQ(log.Count(spdlog::level::debug, "Swipe in Direction: Up"), 1);
}
