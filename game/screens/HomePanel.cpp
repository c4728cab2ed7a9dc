/*
 * Reveals the title and button on separate timers, then on play hands the switch to the HUD to the
 * panel manager.
 */
#include "game/screens/HomePanel.h"

#include "game/flow/GameManager.h"
#include "game/flow/PanelManager.h"
#include "game/screens/StagedReveal.h"
#include "platform/anim/Animator.h"

namespace game {

void HomePanel::Enabled() {
  StartSequence(WaitAndEnable(0.4f, title));
  StartSequence(WaitAndEnable(0.8f, button));
}

void HomePanel::Play() {
  // Without an animator the switch still goes ahead, only with no fade.
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play("FadeOut");
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->panelManager) return;
  gm->panelManager->ChangeState(Panels::HomePanel, false, 1);
  gm->panelManager->ChangeState(Panels::HUDPanel, true, 1);
}

}  // namespace game
