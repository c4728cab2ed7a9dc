/*
 * Tests the stick at two levels: the arithmetic of Reading on its own, then a joystick in a
 * running engine fed with injected pointer events. A press the joystick claims shows the ring
 * centred on it; moves are measured from that point, divided by the ring's radius and held to
 * length 1; the release hides the ring and returns the reading to zero. A frame must run after the
 * events are injected before their effect can be checked.
 */
#include <gtest/gtest.h>

#include "platform/ui/DynamicJoystick.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// A joystick over the lower two thirds of a 540 x 960 screen. The canvas scale there is 0.5, so
// the 360-pixel ring has a radius of 90 screen pixels.
struct JoystickFixture : UiFixture {
  DynamicJoystick* joystick = nullptr;
  GameObject* ring = nullptr;
  GameObject* knob = nullptr;

  JoystickFixture() {
    GameObject* area = scene.CreateObject("Joystick", canvas);
    auto* rect = area->AddComponent<RectTransform>();
    // The anchors alone give the size, so sizeDelta is zero: the area covers y 0 to 640 of the
    // 960-pixel screen.
    rect->SetAnchors(Vec2(0.0f), Vec2(1.0f, 2.0f / 3.0f));
    rect->sizeDelta = Vec2(0.0f);
    joystick = area->AddComponent<DynamicJoystick>();
    ring = Element("Ring", area, Vec2(0.5f), Vec2(360.0f));
    ring->AddComponent<Image>("ring");
    knob = Element("Knob", ring, Vec2(0.5f), Vec2(150.0f));
    knob->AddComponent<Image>("knob");
    joystick->ring = ring->GetComponent<RectTransform>();
    joystick->knob = knob->GetComponent<RectTransform>();
    // This frame lets the joystick hide the ring it has just been given, so tests start from the
    // resting state.
    Frames();
  }
  Vec2 CentreOf(GameObject* o) { return ui.ScreenRect(*o->GetComponent<RectTransform>()).Center(); }
  void Release(Vec2 at) {
    input.InjectPointerUp(at);
    Frames();
  }
};

}  // namespace

// The dead zone is measured on the length of the offset, not on each axis, so (8, 8) passes
// although 0.08 is under 0.1 on both. Past the zone the value is not rescaled: 11 of 100 reads
// 0.11. Beyond the ring the direction is kept: (300, 400) is 500 long and is shortened to (0.6,
// 0.8).
TEST(DynamicJoystick, ReadingIsTheOffsetOverTheRadiusWithARadialDeadZone) {
  struct Case {
    Vec2 offset;
    Vec2 reading;
  };
  const float r = 100.0f;
  const Case cases[] = {
      {{0, 0}, {0, 0}},
      {{5, 0}, {0, 0}},
      {{10, 0}, {0, 0}},          // exactly the dead zone: still at rest
      {{0, -10}, {0, 0}},
      {{7, 7}, {0, 0}},           // 0.099 long
      {{8, 8}, {0.08f, 0.08f}},   // 0.113 long: both pass on, neither snapped
      {{11, 0}, {0.11f, 0}},
      {{50, -20}, {0.5f, -0.2f}},
      {{-30, 40}, {-0.3f, 0.4f}},
      {{100, 0}, {1, 0}},
      {{0, -250}, {0, -1}},       // beyond the ring: held at its edge
      {{300, 400}, {0.6f, 0.8f}},
      {{-300, -400}, {-0.6f, -0.8f}},
  };
  for (const Case& c : cases) {
    const Vec2 got = DynamicJoystick::Reading(c.offset, r, 0.1f);
    EXPECT_NEAR(got.x, c.reading.x, 1e-6f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(got.y, c.reading.y, 1e-6f) << c.offset.x << "," << c.offset.y;
  }
  EXPECT_EQ(DynamicJoystick::Reading(Vec2(50, 0), 0.0f, 0.1f), Vec2(0.0f)) << "a ring of no size reads nothing";
}

TEST(DynamicJoystick, ReadsTheFingersDragFromWhereThePressLanded) {
  JoystickFixture f;
  EXPECT_FALSE(f.ring->ActiveSelf()) << "hidden until pressed";
  struct Case {
    Vec2 drag;
    Vec2 reading;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}},       {{9, 0}, {0, 0}},       {{18, 0}, {0.2f, 0}},   {{45, -45}, {0.5f, -0.5f}},
      {{90, 0}, {1, 0}},      {{180, 0}, {1, 0}},     {{-54, 72}, {-0.6f, 0.8f}}, {{0, -8.5f}, {0, 0}},
  };
  const Vec2 press(200.0f, 300.0f);
  for (const Case& c : cases) {
    f.input.InjectPointerDown(press);
    // Press and move go into the same frame, so the origin must be the press itself; taking the
    // pointer's position at the end of the frame would read zero. With a 90-pixel radius a
    // 45-pixel drag reads 0.5.
    f.input.InjectPointerMove(press + c.drag);
    f.Frames();
    ASSERT_TRUE(f.joystick->IsHeld());
    EXPECT_NEAR(f.joystick->Horizontal(), c.reading.x, 1e-5f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(f.joystick->Vertical(), c.reading.y, 1e-5f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(f.joystick->RingRadius(), 90.0f, 1e-4f);
    f.Release(press + c.drag);
    EXPECT_EQ(f.joystick->Direction(), Vec2(0.0f)) << "a released stick is at rest";
  }
}

TEST(DynamicJoystick, TheRingAppearsAtEachPressAndTheKnobStaysInsideIt) {
  JoystickFixture f;
  for (Vec2 press : {Vec2(120.0f, 200.0f), Vec2(400.0f, 500.0f)}) {
    f.input.InjectPointerDown(press);
    f.Frames();
    f.input.InjectPointerMove(press + Vec2(300.0f, 0.0f));
    f.Frames(2);  // the second frame's layout places the knob the first one moved
    EXPECT_TRUE(f.ring->ActiveInHierarchy());
    EXPECT_EQ(f.joystick->RingCentre(), press);
    EXPECT_NEAR(glm::distance(f.CentreOf(f.ring), press), 0.0f, 1e-3f) << "the ring is centred on the press";
    EXPECT_NEAR(glm::distance(f.CentreOf(f.knob), press + Vec2(90.0f, 0.0f)), 0.0f, 1e-3f) << "the knob stops at the rim";
    EXPECT_EQ(f.joystick->KnobCentre(), press + Vec2(90.0f, 0.0f));
    f.Release(press + Vec2(300.0f, 0.0f));
    EXPECT_FALSE(f.ring->ActiveSelf());
  }
}

TEST(DynamicJoystick, PressesOnAButtonOrOutsideItsAreaAreNotItsOwn) {
  JoystickFixture f;
  int clicks = 0;
  // Centred at (270, 240), well inside the joystick's area, so it is the button that keeps this
  // press from the stick.
  Button* button = f.MakeButton("button", clicks, nullptr, Vec2(0.5f, 0.25f), Vec2(300, 200));
  f.Frames();
  const Vec2 onButton = f.RectOf(*button).Center();
  const Vec2 above(270.0f, 900.0f);  // in the top third, outside the joystick's area
  for (Vec2 press : {onButton, above}) {
    f.input.InjectPointerDown(press);
    // Were the press claimed, this 60-pixel drag would read about 0.67.
    f.input.InjectPointerMove(press + Vec2(60.0f, 0.0f));
    f.Frames();
    EXPECT_FALSE(f.joystick->IsHeld());
    EXPECT_EQ(f.joystick->Direction(), Vec2(0.0f));
    EXPECT_FALSE(f.ring->ActiveSelf());
    f.Release(press + Vec2(60.0f, 0.0f));
  }
}

TEST(DynamicJoystick, ATapWithinOneFrameLeavesItAtRest) {
  JoystickFixture f;
  f.input.InjectPointerDown(Vec2(200.0f, 200.0f));
  f.input.InjectPointerMove(Vec2(260.0f, 200.0f));
  // The release has to count within the same frame; otherwise the stick would stay held with no
  // finger down and the ring would remain on screen.
  f.input.InjectPointerUp(Vec2(260.0f, 200.0f));
  f.Frames();
  EXPECT_FALSE(f.joystick->IsHeld());
  EXPECT_EQ(f.joystick->Direction(), Vec2(0.0f));
  EXPECT_FALSE(f.ring->ActiveSelf());
}
