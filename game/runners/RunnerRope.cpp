/*
 * Makes one rope copy for a runner and ties it to that runner; the caller keeps the returned
 * pointer and sees to the rope's release and destruction.
 */
#include "game/runners/RunnerRope.h"

#include "game/body/Health.h"
#include "game/body/RopeRelease.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/rope/ParticleAttachment.h"

namespace game {

engine::GameObject* SpawnRunnerRope(engine::GameObject& runner, const engine::Template& rope,
                                    const engine::Ref<engine::GameObject>& ball, Health* health) {
  // No template means no rope, and callers must expect null.
  if (!rope) return nullptr;
  // Without a ball the rope starts at the runner's own position.
  const engine::Vec3 at = ball ? ball->GetTransform().Position() : runner.GetTransform().Position();
  engine::GameObject* copy = runner.GetScene().Instantiate(rope, at, engine::kIdentityRotation);
  if (auto* ded = copy->GetComponent<RopeRelease>()) {
    if (engine::ParticleAttachment* a = ded->particleAttachment.Get()) a->target = &runner;
    // Without a Health the copy keeps the template's colour.
    if (engine::MeshRenderer* m = ded->meshRenderer.Get())
      if (health) m->GetMaterial()->SetColor(health->GetColor());
  }
  return copy;
}

}  // namespace game
