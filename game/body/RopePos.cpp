/*
 * Releases a loose strand in two timed steps, first from its target and then from the scene.
 */
#include "game/body/RopePos.h"

#include "game/body/RopeRelease.h"
#include "platform/core/Scene.h"
#include "platform/rope/ParticleAttachment.h"
#include "platform/rope/Rope.h"

namespace game {

void RopePos::StopRope() { StartSequence(StopRopeSequence()); }

engine::Sequence RopePos::StopRopeSequence() {
  co_await engine::WaitSeconds(1);
  // Read after the wait, because the strand may be gone by then.
  RopeRelease* strand = rope.Get();
  if (!strand) co_return;
  if (engine::ParticleAttachment* attachment = strand->particleAttachment.Get()) attachment->target.Reset();
  GetScene().Destroy(&strand->GetGameObject(), 2.0);
}

}  // namespace game
