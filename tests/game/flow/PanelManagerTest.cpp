/*
 * Checks that panel switches are queued: ChangeState returns before the panel changes, each
 * request waits out its own delay, and a scene reload drops those still waiting. Tests step at 60
 * frames a second and read visibility on both sides of the frame where a switch falls due.
 */
#include <gtest/gtest.h>

#include "tests/game/flow/SpineFixture.h"

using namespace flowtest;
using game::Panels;

TEST(PanelManager, ChangeTakesEffectAfterTheDelayNeverInsideTheCall) {
  SpineFixture f;
  f.Frames();
  f.Manager().panelManager->ChangeState(Panels::HUDPanel, true, 0);
  EXPECT_FALSE(f.Shown("HUD"));
  f.Frames();
  EXPECT_TRUE(f.Shown("HUD"));
  f.Manager().panelManager->ChangeState(Panels::HomePanel, false, 1);
  // A delay of 1 s is 60 frames, so the panel is still up after 59 and goes on the next.
  f.Frames(59);
  EXPECT_TRUE(f.Shown("Home"));
  f.Frames(1);
  EXPECT_FALSE(f.Shown("Home"));
}

TEST(PanelManager, RequestsAreNeitherMergedNorCancelled) {
  SpineFixture f;
  f.Frames();
  // Hide after 1 s, show after 0: shown next frame, hidden again when the later one ends.
  f.Manager().panelManager->ChangeState(Panels::HomePanel, false, 1);
  f.Manager().panelManager->ChangeState(Panels::HomePanel, true, 0);
  f.Frames(1);
  EXPECT_TRUE(f.Shown("Home"));
  f.Seconds(1);
  EXPECT_FALSE(f.Shown("Home"));
}

TEST(PanelManager, ValueOutsideTheEnumerationChangesNothing) {
  SpineFixture f;
  EXPECT_EQ(f.Manager().panelManager->FindPanel(static_cast<Panels>(9)), nullptr);
  f.Manager().panelManager->ChangeState(static_cast<Panels>(9), false, 0);
  f.Frames(2);
  EXPECT_TRUE(f.Shown("Home"));
}

TEST(PanelManager, ReloadDropsPendingSwitches) {
  SpineFixture f;
  f.Frames();
  f.Manager().panelManager->ChangeState(Panels::GameOverPanel, true, 0.5f);
  // The reload comes long before the 30 frames of the delay are over, and a full second then
  // outlasts it.
  f.Manager().Replay();
  f.Seconds(1);
  EXPECT_FALSE(f.Shown("GameOver"));
}
