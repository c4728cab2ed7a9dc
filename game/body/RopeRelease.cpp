/*
 * Lengthens a newly spawned rope through its cursor while a timed sequence holds the growth flag
 * up.
 */
#include "game/body/RopeRelease.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"

namespace game {

void RopeRelease::FirstFrame() {
  cursor_ = GetComponentInChildren<engine::RopeCursor>();
  rope_ = cursor_ ? cursor_->GetRope() : nullptr;
  if (!rope_) engine::LogError("rope '{}' has no length cursor on a rope", GetGameObject().Name());
  StartSequence(RopeGoSequence());
}

void RopeRelease::RopeGo() { StartSequence(RopeGoSequence()); }

engine::Sequence RopeRelease::RopeGoSequence() {
  go_ = true;
  co_await engine::WaitSeconds(0.5);
  go_ = false;
}

void RopeRelease::EachFrame() {
  // Without a cursor or rope the growth is skipped. At 60 frames a second each frame adds about
  // 0.17 units, roughly 5 over the half second.
  if (!go_ || !cursor_ || !rope_) return;
  // Frame time only: the rope grows by the same amount whatever the frame rate.
  cursor_->SetLength(rope_->RestLength() + engine::Engine::Get().GetTime().DeltaTime() * 10.0f);
}

}  // namespace game
