#include "game/feedback/FinishCelebration.h"

#include "game/flow/GameManager.h"
#include "game/screens/HUDPanel.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"

namespace game {
void FinishCelebration::TriggerEnter(engine::Collider& other) {
  if (celebrated_ || !other.GetGameObject().CompareTag("Player")) return;
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->CheckState(GameState::Play)) return;
  celebrated_ = true;  // one crossing, whatever the place: a later touch is not a new finish
  if (HUDPanel::LastPlacement() != 1 || !confetti) return;
  // Over the line itself: the volume's parent is the finish line.
  const engine::GameObject* line = GetGameObject().Parent();
  const engine::Vec3 at = (line ? line : &GetGameObject())->GetTransform().Position();
  engine::GameObject* burst = GetScene().Instantiate(confetti, at, engine::kIdentityRotation);
  GetScene().Destroy(burst, lifetime);
}

}  // namespace game
