/*
 * Drives the input layer through a real engine and checks what it reports frame by frame. Injected
 * events wait in a queue, a frame latches them, and the test then reads the pointer, touch, key or
 * steering state. Pressed, released and the transition list describe the latest latched frame
 * alone, while held and position carry over. Each test builds its own fixture, so a missing
 * Frames() call between injecting and checking leaves the old state in view.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/Input.h"

using namespace engine;

namespace {

// Sixty frames per second. The steering test multiplies by this same value, so its expected
// distances follow the frame length.
constexpr double kFrame = 1.0 / 60.0;

// Members are initialised in the order they are declared, so the engine is complete before it
// makes the scene and before Input::Get() is called. Moving engine below the others would use it
// unconstructed.
struct InputFixture {
  Engine engine{1};
  Scene& scene = engine.ReplaceScene("input", 0);
  Input& input = Input::Get();
  // Each pass is one full engine frame, so n also counts latches: edges from the first frame are
  // gone again after the second.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
};

// Runs a function in its EachFrame: input fed from inside a frame.
class DuringFrame : public Component {
 public:
  std::function<void()> action;
  void EachFrame() override {
    // An empty action is skipped, which lets a test clear it and have the component sit idle in
    // later frames.
    if (action) action();
  }
};

// All four values are compared exactly, position included, because injected coordinates should
// come through the queue without any arithmetic.
void ExpectPointer(const PointerState& p, bool held, bool pressed, bool released, Vec2 position) {
  EXPECT_EQ(p.held, held);
  EXPECT_EQ(p.pressed, pressed);
  EXPECT_EQ(p.released, released);
  EXPECT_EQ(p.position, position);
}

}  // namespace

TEST(Input, ScreenSizeDefaultsToPhonePortraitAndStaysPositive) {
  InputFixture f;
  EXPECT_EQ(f.input.ScreenSize(), Vec2(540, 960));
  f.input.SetScreenSize(720, 1280);
  EXPECT_EQ(f.input.ScreenWidth(), 720);
  EXPECT_EQ(f.input.ScreenHeight(), 1280);
  // Each axis is raised to at least 1 separately: 0 and -5 both become 1, so code dividing by the
  // size never meets zero.
  f.input.SetScreenSize(0, -5);
  EXPECT_EQ(f.input.ScreenSize(), Vec2(1, 1));
}

TEST(Input, EventsWaitInTheQueueUntilTheNextLatch) {
  InputFixture f;
  f.input.InjectPointerDown({100, 200});
  EXPECT_FALSE(f.input.PointerHeld()) << "nothing changes before the frame latches it";
  f.Frames();
  // The frame that latches a down reports pressed and held together; held does not wait one frame.
  ExpectPointer(f.input.Primary(), true, true, false, {100, 200});
  f.input.InjectPointerMove({120, 210});
  f.Frames();
  // Pressed has dropped although the finger is still down, because it marks the edge and not the
  // state.
  ExpectPointer(f.input.Primary(), true, false, false, {120, 210});
  f.Frames();
  // A frame with no events keeps held and position as they were.
  ExpectPointer(f.input.Primary(), true, false, false, {120, 210});
  f.input.InjectPointerUp({130, 220});
  f.Frames();
  // The release frame takes its position from the up event, and held is already false in it.
  ExpectPointer(f.input.Primary(), false, false, true, {130, 220});
  f.Frames();
  ExpectPointer(f.input.Primary(), false, false, false, {130, 220});
  EXPECT_EQ(f.input.QueuedEvents(), 0u);
}

TEST(Input, InputFedDuringAFrameCountsForTheNext) {
  InputFixture f;
  auto* feeder = f.scene.CreateObject("feeder")->AddComponent<DuringFrame>();
  // Starts as true so that the check below fails if the action never runs.
  bool heldInsideFeedingFrame = true;
  feeder->action = [&] {
    f.input.InjectPointerDown({10, 10});
    heldInsideFeedingFrame = f.input.PointerHeld();
    feeder->action = nullptr;
  };
  // The latch comes before EachFrame, so a down injected by the component misses this frame. It is
  // still queued when the frame ends, and the next frame reports it as a press.
  f.Frames();
  EXPECT_FALSE(heldInsideFeedingFrame);
  EXPECT_FALSE(f.input.PointerHeld());
  f.Frames();
  EXPECT_TRUE(f.input.PointerPressed());
}

TEST(Input, SeveralEdgesInOneFrameAreAllReported) {
  InputFixture f;
  // A tap inside one frame: pressed and released, not held, nothing lost.
  f.input.InjectPointerDown({50, 60});
  f.input.InjectPointerUp({52, 61});
  f.Frames();
  // Held is the state after the last event, while pressed and released remember that an edge
  // occurred. The position is that of the up, (52, 61).
  ExpectPointer(f.input.Primary(), false, true, true, {52, 61});
  ASSERT_EQ(f.input.PrimaryTransitions().size(), 2u);
  EXPECT_TRUE(f.input.PrimaryTransitions()[0].down);
  // Each transition keeps the position of its own event, so the start of a tap stays readable
  // after the pointer has moved on.
  EXPECT_EQ(f.input.PrimaryTransitions()[0].position, Vec2(50, 60));
  EXPECT_FALSE(f.input.PrimaryTransitions()[1].down);
  f.Frames();
  ExpectPointer(f.input.Primary(), false, false, false, {52, 61});
  EXPECT_TRUE(f.input.PrimaryTransitions().empty());

  // Up and down again inside one frame: both edges, and still held.
  f.input.InjectPointerDown({1, 1});
  f.Frames();
  f.input.InjectPointerUp({2, 2});
  f.input.InjectPointerDown({3, 3});
  f.Frames();
  // The finger was down before this frame, so up then down gives released and pressed, and the
  // last event leaves it held at (3, 3).
  ExpectPointer(f.input.Primary(), true, true, true, {3, 3});
  EXPECT_EQ(f.input.PrimaryTransitions().size(), 2u);
}

TEST(Input, StrayAndRepeatedEventsChangeNoState) {
  InputFixture f;
  f.input.InjectPointerUp({5, 5});  // an up with no down
  f.Frames();
  // A release needs a matching press; without one the up is not reported as an edge.
  EXPECT_FALSE(f.input.PointerReleased());
  f.input.InjectPointerDown({5, 5});
  f.input.InjectPointerDown({6, 6});  // a second down of the same pointer is a move
  f.Frames();
  // The second down updates the position to (6, 6) but adds no transition, so the list below holds
  // just the first down.
  ExpectPointer(f.input.Primary(), true, true, false, {6, 6});
  EXPECT_EQ(f.input.PrimaryTransitions().size(), 1u);
  // Mouse hover moves the position while nothing is held.
  f.input.InjectPointerUp({6, 6});
  f.input.InjectPointerMove({40, 40});
  f.Frames();
  // The move arrives after the up in the same batch, so the position ends at (40, 40) and not
  // where the pointer was released.
  EXPECT_EQ(f.input.PointerPosition(), Vec2(40, 40));
}

TEST(Input, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
  InputFixture f;
  f.input.SetMultiTouchEnabled(false);
  f.input.InjectPointerDown({100, 100}, 1);
  f.Frames();
  f.input.InjectPointerDown({400, 400}, 2);
  f.input.InjectPointerMove({410, 410}, 2);
  f.Frames();
  // Finger 2 went down while finger 1 was held, so it is left out of the list, and its moves and
  // its up are ignored as well.
  EXPECT_EQ(f.input.TouchCount(), 1);
  EXPECT_EQ(f.input.Touches()[0].id, 1);
  EXPECT_EQ(f.input.PointerPosition(), Vec2(100, 100)) << "the second finger does not drag the first";
  f.input.InjectPointerUp({410, 410}, 2);
  f.Frames();
  EXPECT_TRUE(f.input.PointerHeld()) << "the second finger lifting does not release the first";
  EXPECT_FALSE(f.input.PointerReleased());
  f.input.InjectPointerUp({100, 100}, 1);
  f.Frames();
  EXPECT_TRUE(f.input.PointerReleased());
  // A lifted touch stays listed for one frame so its release can be seen; the next latch removes
  // it.
  EXPECT_EQ(f.input.TouchCount(), 1) << "the lifted finger is listed in its release frame";
  f.Frames();
  EXPECT_EQ(f.input.TouchCount(), 0);
}

TEST(Input, AFingerDroppedWhileMultiTouchIsOffStaysDroppedUntilItLifts) {
  InputFixture f;
  f.input.SetMultiTouchEnabled(false);
  // All three events fall in one frame. Finger 1 is primary when finger 2 goes down, so finger 2
  // is dropped even though finger 1 lifts before the frame is over.
  f.input.InjectPointerDown({100, 100}, 1);
  f.input.InjectPointerDown({400, 400}, 2);
  f.input.InjectPointerUp({100, 100}, 1);
  f.Frames();
  // Finger 2 is still down but was never the primary one: it does not take over mid-drag.
  f.input.InjectPointerMove({300, 300}, 2);
  f.Frames();
  EXPECT_FALSE(f.input.PointerHeld());
  EXPECT_EQ(f.input.TouchCount(), 0);
  f.input.InjectPointerUp({300, 300}, 2);
  // Finger 2 has lifted and finger 3 is a new down, so finger 3 becomes primary in the same frame
  // that handles finger 2's up.
  f.input.InjectPointerDown({200, 200}, 3);
  f.Frames();
  EXPECT_TRUE(f.input.PointerPressed());
  EXPECT_EQ(f.input.PointerPosition(), Vec2(200, 200));
}

TEST(Input, WithMultiTouchOnEveryFingerIsListedAndSwitchingOffDropsTheOthers) {
  InputFixture f;
  ASSERT_TRUE(f.input.MultiTouchEnabled());
  f.input.InjectPointerDown({100, 100}, 7);
  f.input.InjectPointerDown({400, 400}, 8);
  f.Frames();
  ASSERT_EQ(f.input.TouchCount(), 2);
  // Touches are listed in the order they went down, so index 1 is the second finger.
  EXPECT_EQ(f.input.Touches()[1].id, 8);
  EXPECT_TRUE(f.input.Touches()[1].pressed);
  EXPECT_EQ(f.input.PointerPosition(), Vec2(100, 100)) << "the first finger is the primary pointer";
  f.input.SetMultiTouchEnabled(false);
  // No frame runs between the switch and this check: the extra finger leaves the list at once, not
  // at the next latch.
  EXPECT_EQ(f.input.TouchCount(), 1);
  f.input.InjectPointerMove({420, 420}, 8);
  f.Frames();
  // Finger 8 never lifted, yet its later moves do not bring it back.
  EXPECT_EQ(f.input.TouchCount(), 1);
  EXPECT_EQ(f.input.Touches()[0].id, 7);
}

TEST(Input, KeysArePressedHeldAndReleasedPerFrame) {
  InputFixture f;
  f.input.InjectKey(Key::Enter, true);
  f.Frames();
  EXPECT_TRUE(f.input.KeyPressed(Key::Enter));
  EXPECT_TRUE(f.input.KeyHeld(Key::Enter));
  f.input.InjectKey(Key::Enter, true);  // key repeat
  f.Frames();
  // A down for a key already held is no new edge, so auto-repeat cannot trigger an action twice.
  EXPECT_FALSE(f.input.KeyPressed(Key::Enter));
  EXPECT_TRUE(f.input.KeyHeld(Key::Enter));
  f.input.InjectKey(Key::Enter, false);
  f.Frames();
  EXPECT_TRUE(f.input.KeyReleased(Key::Enter));
  EXPECT_FALSE(f.input.KeyHeld(Key::Enter));
  // A key tapped inside one frame still shows.
  f.input.InjectKey(Key::Space, true);
  f.input.InjectKey(Key::Space, false);
  f.Frames();
  // Keys follow the rule for pointers: both edges are kept even though the key ends the frame up.
  EXPECT_TRUE(f.input.KeyPressed(Key::Space));
  EXPECT_TRUE(f.input.KeyReleased(Key::Space));
  EXPECT_FALSE(f.input.KeyHeld(Key::Space));
  EXPECT_FALSE(f.input.KeyPressed(Key::Escape));
}

TEST(Input, SteeringKeysDriveAKeyboardPointerFromTheCentre) {
  InputFixture f;
  // Distance covered in one frame: speed in screen widths per second, times the default width of
  // 540, times the frame time.
  const float step = Input::kKeyboardSteerSpeed * 540.0f * static_cast<float>(kFrame);
  f.input.InjectKey(Key::Right, true);
  f.Frames();
  // The first frame only places the pointer at the centre, 540 / 2 = 270 and 960 / 2 = 480.
  // Movement starts with the following frame.
  ExpectPointer(f.input.SteeringPointer(), true, true, false, {270, 480});
  EXPECT_FALSE(f.input.PointerHeld()) << "the keyboard pointer is not the primary pointer";
  f.Frames(2);
  // Three frames have run but just two of them moved the pointer, hence 2 * step.
  EXPECT_NEAR(f.input.SteeringPointer().position.x, 270 + 2 * step, 1e-3);
  EXPECT_FALSE(f.input.SteeringPointer().pressed);
  // A and Left steer left: with Right also held they cancel out.
  f.input.InjectKey(Key::A, true);
  f.Frames(3);
  EXPECT_NEAR(f.input.SteeringPointer().position.x, 270 + 2 * step, 1e-3);
  f.input.InjectKey(Key::Right, false);
  f.Frames();
  // With Right up, A alone moves it one step left, from 270 + 2 * step to 270 + step.
  EXPECT_NEAR(f.input.SteeringPointer().position.x, 270 + step, 1e-3);
  // Held long enough, it stops at the edge of the screen.
  f.Frames(120);
  // 120 frames are two seconds. The position is clamped at 0, which the pointer reaches in that
  // time if it covers at least about a quarter of the width per second.
  EXPECT_FLOAT_EQ(f.input.SteeringPointer().position.x, 0.0f);
  f.input.InjectKey(Key::A, false);
  f.Frames();
  ExpectPointer(f.input.SteeringPointer(), false, false, true, {0, 480});
}

TEST(Input, KeyboardSteeringRunsOnRealTime) {
  InputFixture f;
  f.engine.GetTime().SetTimeScale(0.0f);  // paused or slowed game: the keys still move it
  f.input.InjectKey(Key::D, true);
  // Two frames are needed: the first presses at the centre and the second moves.
  f.Frames(2);
  EXPECT_GT(f.input.SteeringPointer().position.x, 270.0f);
}

TEST(Input, TheRealPointerTakesOverSteeringAndHandsItBack) {
  InputFixture f;
  f.input.InjectKey(Key::Left, true);
  f.Frames(10);
  f.input.InjectPointerDown({500, 100});
  f.Frames();
  // The change of source shows as a fresh press at the real position, although the keyboard
  // pointer was already held.
  ExpectPointer(f.input.SteeringPointer(), true, true, false, {500, 100});
  f.input.InjectPointerUp({500, 100});
  f.Frames();
  // The release frame still belongs to the real pointer; the keyboard gets steering back one frame
  // later.
  ExpectPointer(f.input.SteeringPointer(), false, false, true, {500, 100});
  f.Frames();
  // Still steering by key: a fresh drag from the centre, starting with a press.
  ExpectPointer(f.input.SteeringPointer(), true, true, false, {270, 480});
}

TEST(Input, ReleaseAllLetsGoOfEverythingHeld) {
  InputFixture f;
  f.input.InjectPointerDown({100, 100}, 1);
  f.input.InjectPointerDown({200, 200}, 2);
  f.input.InjectKey(Key::Right, true);
  f.input.InjectKey(Key::Enter, true);
  f.Frames();
  // Queued like other input, so the releases show up in the next frame as ordinary edges.
  f.input.InjectReleaseAll();
  f.Frames();
  // Finger 1 was first down and so is primary; it is released at its last position, since no up
  // event gave a new one.
  ExpectPointer(f.input.Primary(), false, false, true, {100, 100});
  EXPECT_TRUE(f.input.KeyReleased(Key::Right));
  EXPECT_FALSE(f.input.KeyHeld(Key::Enter));
  EXPECT_TRUE(f.input.KeyboardPointer().released);
  f.Frames();
  EXPECT_EQ(f.input.TouchCount(), 0);
  EXPECT_FALSE(f.input.SteeringPointer().held) << "no key stuck steering after the window lost focus";
}
