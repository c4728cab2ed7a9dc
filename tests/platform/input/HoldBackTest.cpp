// Holding the game's input back: what a pause needs of the input.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace engine;

namespace {

// The engine comes first because the scene and the input reference are taken once it exists.
// Injected input is picked up by the next RunFrame(), so a test injects, runs a frame and then
// looks.
struct HoldFixture {
  Engine engine{1};
  Scene& scene = engine.ReplaceScene("hold", 0);
  Input& input = Input::Get();
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Covers edges as well as held states, since a stray press or release would also reach the game.
  // Positions are left out on purpose: they keep following the pointer during a hold. Of the keys
  // it asks only for Left and D, so a test using another key must check that one itself.
  bool GameSeesNothing() const {
    const PointerState p = input.Primary();
    const PointerState s = input.SteeringPointer();
    return !p.held && !p.pressed && !p.released && !s.held && !s.pressed && !s.released && input.PrimaryTransitions().empty() &&
           input.Touches().empty() && !input.KeyHeld(Key::Left) && !input.KeyHeld(Key::D);
  }
};

}  // namespace

TEST(HoldBack, ADragHeldThroughTheHoldStaysHiddenUntilLetGo) {
  HoldFixture f;
  f.input.InjectPointerDown(Vec2(100, 300));
  f.Frames();
  ASSERT_TRUE(f.input.SteeringPointer().pressed);
  f.input.HoldBackGameInput(true);
  EXPECT_TRUE(f.GameSeesNothing()) << "at once, in the frame the hold begins";
  f.input.InjectPointerMove(Vec2(400, 300));
  f.Frames();
  EXPECT_TRUE(f.GameSeesNothing());
  EXPECT_EQ(f.input.PointerPosition(), Vec2(400, 300)) << "the position still follows";
  EXPECT_TRUE(f.input.Primary().position == Vec2(400, 300));
  // Moving is not an edge, so the canvas has nothing to report for this frame.
  ASSERT_EQ(f.input.CanvasTransitions().size(), 0u);

  // The pointer is still down at this moment. Ending the hold must not turn it into a press the
  // game never saw begin, so it stays hidden until its release.
  f.input.HoldBackGameInput(false);
  EXPECT_TRUE(f.GameSeesNothing()) << "nor in the frame it ends";
  f.input.InjectPointerMove(Vec2(500, 300));
  f.Frames(3);
  EXPECT_TRUE(f.GameSeesNothing()) << "the finger that was down is not a drag now";
  f.input.InjectPointerUp(Vec2(500, 300));
  f.Frames();
  EXPECT_TRUE(f.GameSeesNothing()) << "its release is hidden too";
  EXPECT_EQ(f.input.CanvasTransitions().size(), 1u) << "the canvas still sees the edge";

  f.input.InjectPointerDown(Vec2(200, 300));
  f.Frames();
  EXPECT_TRUE(f.input.SteeringPointer().pressed) << "a fresh press shows";
  EXPECT_TRUE(f.input.PointerHeld());
  // One edge only: the earlier hidden release is not delivered late along with the new press.
  EXPECT_EQ(f.input.PrimaryTransitions().size(), 1u);
}

TEST(HoldBack, APressDuringTheHoldAndTheSteeringKeysAreHiddenToo) {
  HoldFixture f;
  f.input.HoldBackGameInput(true);
  f.input.InjectPointerDown(Vec2(100, 300));
  f.input.InjectKey(Key::Right, true);
  f.input.InjectKey(Key::Escape, true);
  f.Frames();
  EXPECT_TRUE(f.GameSeesNothing());
  // Asked separately because GameSeesNothing() does not look at this key.
  EXPECT_FALSE(f.input.KeyHeld(Key::Right));
  EXPECT_TRUE(f.input.KeyPressed(Key::Escape)) << "Escape, Enter and Space pass";
  ASSERT_EQ(f.input.CanvasTransitions().size(), 1u);
  f.Frames(10);  // the keyboard pointer would have travelled by now
  f.input.HoldBackGameInput(false);
  f.Frames(5);
  EXPECT_TRUE(f.GameSeesNothing()) << "both stay hidden until let go";
  // Pointer and key each have to be let go before a new press of either can count, so both are
  // released here.
  f.input.InjectPointerUp(Vec2(100, 300));
  f.input.InjectKey(Key::Right, false);
  f.Frames();
  EXPECT_TRUE(f.GameSeesNothing());
  f.input.InjectKey(Key::Right, true);
  f.Frames();
  EXPECT_TRUE(f.input.KeyHeld(Key::Right));
  // A steering key acts as a pointer: pressing Right alone gives the steering pointer a press,
  // without any injected pointer.
  EXPECT_TRUE(f.input.SteeringPointer().pressed);
  EXPECT_EQ(f.input.SteeringPointer().position.x, f.input.ScreenWidth() * 0.5f) << "a fresh keyboard drag starts at the centre";
}

TEST(HoldBack, WithoutAHoldNothingChangesAndFocusLossLetsEverythingGo) {
  HoldFixture f;
  f.input.InjectPointerDown(Vec2(10, 10));
  f.input.InjectKey(Key::A, true);
  f.Frames();
  EXPECT_TRUE(f.input.PointerHeld());
  EXPECT_TRUE(f.input.KeyHeld(Key::A));
  EXPECT_FALSE(f.input.FocusLost());
  f.input.InjectFocusLost();
  f.Frames();
  EXPECT_TRUE(f.input.FocusLost());
  EXPECT_FALSE(f.input.PointerHeld());
  // No pointer up was injected. Losing focus produces the release itself, so a drag in progress
  // gets a proper end.
  EXPECT_TRUE(f.input.PointerReleased());
  EXPECT_FALSE(f.input.KeyHeld(Key::A));
  f.Frames();
  EXPECT_FALSE(f.input.FocusLost()) << "for one frame";
}
