#include "game/body/RopeRelease.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"

namespace game {

void RopeRelease::FirstFrame() {
  cursor = GetComponentInChildren<engine::RopeCursor>();
  rope = cursor ? cursor->GetRope() : nullptr;
  if (!rope) engine::LogError("rope '{}' has no length cursor on a rope", GetGameObject().Name());
  StartSequence(RopeGoSequence());
}

void RopeRelease::RopeGo() { StartSequence(RopeGoSequence()); }

engine::Sequence RopeRelease::RopeGoSequence() {
  go = true;
  co_await engine::WaitSeconds(0.5);
  go = false;
}

void RopeRelease::EachFrame() {
  if (!go || !cursor || !rope) return;
  // Frame time only: the rope grows by the same amount whatever the frame rate.
  cursor->SetLength(rope->RestLength() + engine::Engine::Get().GetTime().DeltaTime() * 10.0f);
}

}  // namespace game
