/*
 * Turns a panel value into its object and switches that object on or off from a sequence, once the
 * delay has passed.
 */
#include "game/flow/PanelManager.h"

#include "platform/core/GameObject.h"

namespace game {

void PanelManager::ChangeState(Panels panel, bool state, float delay) {
  StartSequence(ChangeStateSequence(FindPanel(panel), state, delay));
}

engine::Sequence PanelManager::ChangeStateSequence(engine::Ref<engine::GameObject> panel, bool state, float delay) {
  co_await engine::WaitSeconds(delay);
  // The reference is resolved only after the wait, so a panel that was missing or has gone by then
  // is skipped.
  if (engine::GameObject* p = panel.Get()) p->SetActive(state);
}

engine::GameObject* PanelManager::FindPanel(Panels panel) const {
  switch (panel) {
    case Panels::HomePanel: return homePanel.Get();
    case Panels::HUDPanel: return hudPanel.Get();
    case Panels::LevelCompletePanel: return levelCompletePanel.Get();
    case Panels::GameOverPanel: return gameOverPanel.Get();
    case Panels::ChestPanel: return chestPanel.Get();
  }
  return nullptr;
}

}  // namespace game
