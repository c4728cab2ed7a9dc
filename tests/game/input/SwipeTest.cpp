/*
 * Feeds pointer events through the engine's frames and checks which swipes come out and who hears
 * them. A detector compares the pointer with a reference point and passes each swipe to one static
 * list of subscribers, shared by all detectors; the recorder and the logger are two such
 * subscribers. A press and its release need separate frames here, so that the detector sees both
 * ends of the travel. Because the list outlives scenes, the tests also check that destroyed
 * listeners leave it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/input/SwipeDetector.h"
#include "game/input/SwipeLogger.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "tests/support/LogCapture.h"

using engine::Vec2;
using game::SwipeData;
using game::SwipeDirection;

namespace {

// Hears every swipe while it exists.
class SwipeRecorder : public engine::Component {
 public:
  std::vector<SwipeData> heard;
  // The callback captures a raw `this`, so the key is kept and handed back in Destroyed, which
  // takes the callback off the static list before the recorder is gone.
  void Created() override { key_ = game::SwipeDetector::SubscribeOnSwipe(this, [this](SwipeData d) { heard.push_back(d); }); }
  void Destroyed() override { game::SwipeDetector::UnsubscribeOnSwipe(key_); }

 private:
  game::SwipeDetector::SwipeKey key_ = 0;
};

// Members are initialised in the order they are declared: the engine must exist before its scene,
// and the scene before the two objects built in it.
struct SwipeFixture {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("swipes", 0);
  engine::Input& input = engine::Input::Get();
  game::SwipeDetector* detector = scene.CreateObject("detector")->AddComponent<game::SwipeDetector>();
  SwipeRecorder* recorder = scene.CreateObject("recorder")->AddComponent<SwipeRecorder>();

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Down at `from` in one frame, up at `to` in the next.
  void PressAndRelease(Vec2 from, Vec2 to) {
    input.InjectPointerDown(from);
    Frames();
    input.InjectPointerUp(to);
    Frames();
  }
};

}  // namespace

TEST(SwipeDetector, DirectionsOfAPressAndRelease) {
  struct Case {
    Vec2 travel;
    int direction;  // -1: no swipe
  };
  // These numbers must match the values of SwipeDirection, because the result is cast to int and
  // compared with them.
  const int none = -1, up = 0, down = 1, left = 2, right = 3;
  // A swipe needs more than 20 units on at least one axis, and the longer axis then picks the
  // direction. For {20, -21} only y passes, giving down; for {-22, -21} both pass and x is longer,
  // giving left.
  const Case cases[] = {
      {{0, 0}, none},       // a tap
      {{20, 0}, none},      {{-20, 0}, none}, {{0, 20}, none}, {{0, -20}, none},
      {{20, 20}, none},     {{-20, -20}, none},  // exactly the threshold on both axes
      {{21, 0}, right},     {{-21, 0}, left},    {{0, 21}, up},  {{0, -21}, down},
      {{20.5f, 3}, right},  {{-3, 20.5f}, up},
      {{21, 21}, right},    {{-21, 21}, left},   {{21, -21}, right}, {{-21, -21}, left},  // equal travel is sideways
      {{21, 22}, up},       {{-22, -21}, left},  {{21, -22}, down},  {{20, -21}, down},
      {{200, -199}, right}, {{-5, 300}, up},
  };
  // With one press and one release both modes must agree, and the live mode must not report the
  // same travel twice.
  for (bool onlyAfterRelease : {false, true}) {
    for (const Case& c : cases) {
      SwipeFixture f;
      f.detector->detectSwipeOnlyAfterRelease = onlyAfterRelease;
      const Vec2 from(200.0f, 300.0f);
      f.PressAndRelease(from, from + c.travel);
      const std::string label = std::to_string(c.travel.x) + "," + std::to_string(c.travel.y);
      if (c.direction == none) {
        EXPECT_TRUE(f.recorder->heard.empty()) << label;
        continue;
      }
      ASSERT_EQ(f.recorder->heard.size(), 1u) << label;
      EXPECT_EQ(static_cast<int>(f.recorder->heard[0].direction), c.direction) << label;
    }
  }
}

TEST(SwipeDetector, StartIsTheLatestPointAndEndWhereTheSwipeBegan) {
  SwipeFixture f;
  f.PressAndRelease(Vec2(100.0f, 100.0f), Vec2(100.0f, 160.0f));
  ASSERT_EQ(f.recorder->heard.size(), 1u);
  // The fields run against the motion: the finger goes from y 100 to y 160, yet 160 is the start.
  // The travel is therefore start minus end, here +60, which is up.
  EXPECT_EQ(f.recorder->heard[0].startPosition, Vec2(100.0f, 160.0f));
  EXPECT_EQ(f.recorder->heard[0].endPosition, Vec2(100.0f, 100.0f));
}

TEST(SwipeDetector, ALongHeldDragGivesASwipeForEachStretch) {
  SwipeFixture f;
  f.input.InjectPointerDown(Vec2(100.0f, 100.0f));
  f.Frames();
  // Right by 25, then 10 more (too little from the new reference), then 15 more, then up 30.
  for (Vec2 p : {Vec2(125, 100), Vec2(135, 100), Vec2(150, 100), Vec2(150, 130)}) {
    // At x 125 the travel of 25 gives a swipe and moves the reference there. At 135 it is only 10,
    // so the reference stays; at 150 it has grown to 25 and the second swipe follows.
    f.input.InjectPointerMove(p);
    f.Frames();
  }
  // The reference is already at this point after the upward swipe, so the release adds no fourth
  // one.
  f.input.InjectPointerUp(Vec2(150.0f, 130.0f));
  f.Frames();
  ASSERT_EQ(f.recorder->heard.size(), 3u);
  EXPECT_EQ(f.recorder->heard[0].direction, SwipeDirection::Right);
  EXPECT_EQ(f.recorder->heard[0].endPosition, Vec2(100, 100));
  EXPECT_EQ(f.recorder->heard[1].direction, SwipeDirection::Right);
  EXPECT_EQ(f.recorder->heard[1].endPosition, Vec2(125, 100)) << "measured from the last swipe";
  EXPECT_EQ(f.recorder->heard[2].direction, SwipeDirection::Up);
  EXPECT_EQ(f.recorder->heard[2].endPosition, Vec2(150, 100));
}

TEST(SwipeDetector, OnlyAfterReleaseGivesOneSwipeMeasuredFromThePress) {
  SwipeFixture f;
  f.detector->detectSwipeOnlyAfterRelease = true;
  f.input.InjectPointerDown(Vec2(100.0f, 100.0f));
  f.Frames();
  for (Vec2 p : {Vec2(160, 100), Vec2(220, 100), Vec2(220, 110)}) {
    f.input.InjectPointerMove(p);
    f.Frames();
  }
  EXPECT_TRUE(f.recorder->heard.empty()) << "nothing while held";
  // Measured from the press, the whole travel is (120, 10), so the last upward stretch does not
  // change the direction.
  f.input.InjectPointerUp(Vec2(220.0f, 110.0f));
  f.Frames();
  ASSERT_EQ(f.recorder->heard.size(), 1u);
  EXPECT_EQ(f.recorder->heard[0].direction, SwipeDirection::Right);
  EXPECT_EQ(f.recorder->heard[0].endPosition, Vec2(100, 100));
}

TEST(SwipeDetector, EveryListenerHearsEveryDetectorAndADestroyedOneNoLonger) {
  SwipeFixture f;
  f.scene.CreateObject("second detector")->AddComponent<game::SwipeDetector>();
  auto* other = f.scene.CreateObject("other")->AddComponent<SwipeRecorder>();
  f.PressAndRelease(Vec2(100.0f, 100.0f), Vec2(40.0f, 100.0f));
  EXPECT_EQ(f.recorder->heard.size(), 2u) << "one swipe from each detector";
  EXPECT_EQ(other->heard.size(), 2u);
  // The frame run after this lets the removal take effect before the listeners are counted.
  // `other` must not be used from here on.
  f.scene.Destroy(&other->GetGameObject());
  f.Frames();
  EXPECT_EQ(game::SwipeDetector::OnSwipeListeners(), 1u);
  f.PressAndRelease(Vec2(100.0f, 100.0f), Vec2(40.0f, 100.0f));
  EXPECT_EQ(f.recorder->heard.size(), 4u);
}

TEST(SwipeLogger, LogsEachSwipeUntilFirstDisabled) {
  testsupport::LogCapture log;
  SwipeFixture f;
  auto* logger = f.scene.CreateObject("logger")->AddComponent<game::SwipeLogger>();
  f.PressAndRelease(Vec2(100.0f, 100.0f), Vec2(100.0f, 40.0f));
  EXPECT_EQ(log.Count(spdlog::level::debug, "Swipe in Direction: Down"), 1);
  logger->SetEnabled(false);
  logger->SetEnabled(true);
  f.PressAndRelease(Vec2(100.0f, 100.0f), Vec2(100.0f, 40.0f));
  // The recorder hears the second swipe, which shows that the detector did fire and that only the
  // logger missed it.
  EXPECT_EQ(f.recorder->heard.size(), 2u);
  EXPECT_EQ(log.Count(spdlog::level::debug, "Swipe in Direction"), 1) << "enabled again, it stays deaf";
}

TEST(SwipeLogger, ALoggerOfAnUnloadedSceneHearsNothing) {
  testsupport::LogCapture log;
  {
    SwipeFixture f;
    f.scene.CreateObject("logger")->AddComponent<game::SwipeLogger>();
    f.engine.ReplaceScene("next", 1);
    // The fixture's own scene, detector and recorder belong to the replaced scene, so a new
    // detector is made in the active one; without it no swipe would be sent and the silence would
    // prove nothing.
    f.detector = f.engine.ActiveScene()->CreateObject("detector")->AddComponent<game::SwipeDetector>();
    f.PressAndRelease(Vec2(100.0f, 100.0f), Vec2(160.0f, 100.0f));
  }
  EXPECT_EQ(log.Count(spdlog::level::debug, "Swipe in Direction"), 0);
  EXPECT_EQ(game::SwipeDetector::OnSwipeListeners(), 0u);
}
