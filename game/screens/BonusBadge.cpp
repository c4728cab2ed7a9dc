/*
 * Polls the level manager and mirrors its bonus answer onto one badge object.
 */
#include "game/screens/BonusBadge.h"

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "platform/core/GameObject.h"

namespace game {

void BonusBadge::Enabled() { Refresh(); }

void BonusBadge::EachFrame() { Refresh(); }

void BonusBadge::Refresh() {
  engine::GameObject* shown = badge.Get();
  if (!shown) return;
  const GameManager* gm = GameManager::Instance();
  const LevelManager* levels = gm ? gm->levelManager.Get() : nullptr;
  // A missing manager counts as no bonus, which hides the badge.
  const bool bonus = levels && levels->IsBonusLevel();
  // Switches only when the answer differs from what is shown.
  if (shown->ActiveSelf() != bonus) shown->SetActive(bonus);
}

}  // namespace game
