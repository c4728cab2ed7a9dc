// Blocking input except for some canvas subtrees: a pause screen's buttons work, nothing else.
#include <gtest/gtest.h>

#include "tests/platform/ui/UiFixture.h"

using namespace uitest;

// The panel spans the whole screen and holds only Resume; the game button lies outside that
// subtree. Its tap point is taken before the block and used again after it, so the same tap goes
// from 0 clicks to 1 through UnblockInput alone.
TEST(Block, OnlyButtonsUnderTheOpenSubtreesTakeTaps) {
  UiFixture f;
  int under = 0, open = 0;
  Button* game = f.MakeButton("Game Button", under);
  GameObject* panel = f.Element("Panel", nullptr, Vec2(0.5f), Vec2(1080, 1920));
  Button* resume = f.MakeButton("Resume", open, panel, Vec2(0.5f, 0.2f));
  const Vec2 gameAt = f.RectOf(*game).Center();
  f.ui.BlockInputExcept({panel});
  EXPECT_TRUE(f.ui.InputBlocked());
  EXPECT_TRUE(f.input.GameInputHeldBack());
  f.Tap(gameAt);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(f.ui.FindButtonAt(gameAt), nullptr) << "not even a target";
  const auto visible = f.ui.VisibleInteractableButtons();
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_EQ(visible[0], resume);
  f.Tap(f.RectOf(*resume).Center());
  EXPECT_EQ(open, 1) << "taps reach the open subtree while the game's input is held back";

  f.ui.UnblockInput();
  EXPECT_FALSE(f.input.GameInputHeldBack());
  f.Tap(gameAt);
  EXPECT_EQ(under, 1);
}

TEST(Block, APressBeforeTheBlockNeverClicksAndAGoneSubtreeEndsTheBlock) {
  UiFixture f;
  int clicks = 0, other = 0;
  Button* game = f.MakeButton("Game Button", clicks);
  GameObject* panel = f.Element("Panel", nullptr, Vec2(0.5f, 0.1f), Vec2(200, 100));
  f.MakeButton("Inside", other, panel);
  const Vec2 at = f.RectOf(*game).Center();
  f.input.InjectPointerDown(at);
  f.Frames();
  // Both calls happen between two frames while the pointer is down, so the pending press has to be
  // dropped by the calls themselves, not by a frame that ran blocked. The release at the same spot
  // then has no press to pair with.
  f.ui.BlockInputExcept({panel});
  f.ui.UnblockInput();
  f.input.InjectPointerUp(at);
  f.Frames();
  EXPECT_EQ(clicks, 0) << "the press began under the block's reign";

  f.ui.BlockInputExcept({panel});
  // UnblockInput is not called this time: losing the one listed subtree has to lift the block, or
  // the game would stay untappable.
  f.scene.Destroy(panel);
  f.Frames(2);
  EXPECT_FALSE(f.ui.InputBlocked()) << "nothing left to tap: the block goes";
  EXPECT_FALSE(f.input.GameInputHeldBack());
  f.Tap(at);
  EXPECT_EQ(clicks, 1);
}
