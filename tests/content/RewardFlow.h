#pragma once
// Standing in for the race in the real game scene: road coins, the ranking's placements on the
// HUD and the player's win, which sets Completed and asks for the panels as the runner's win does.
#include <initializer_list>

#include "game/course/Distance.h"
#include "game/rewards/ChestPanel.h"
#include "game/screens/HUDPanel.h"
#include "tests/content/GameSceneFixture.h"

namespace contenttest {

// A test that skipped the home screen's play stands the race in from there: the home panel goes
// as play would have taken it away.
inline void WinRace(GameSceneFixture& f, int roadCoins, std::initializer_list<int> placements) {
  game::GameManager* gm = f.Manager();
  if (engine::GameObject* home = f.Panel(game::Panels::HomePanel)) home->SetActive(false);
  for (int i = 0; i < roadCoins; ++i) gm->coinManager->UpdateCoin(1, true, false);
  auto* hud = f.Panel(game::Panels::HUDPanel)->GetComponent<game::HUDPanel>();
  for (int rank : placements) hud->ChangePlacement(rank);
  // Won: every rival's tracker behind the player's, for the ranking's last tick after the finish
  // (the pack starts ahead of the player).
  const game::Distance* player = nullptr;
  for (const auto& d : gm->distances)
    if (d && d->isPlayer) player = d.Get();
  float behind = 1.0f;
  for (const auto& d : gm->distances)
    if (d && player && !d->isPlayer) {
      d->roadPath = player->roadPath;
      d->distanceTravelled = player->distanceTravelled - behind++;
    }
  gm->SetState(game::GameState::Completed);
  gm->panelManager->ChangeState(game::Panels::HUDPanel, false, 1);
  gm->panelManager->ChangeState(game::Panels::LevelCompletePanel, true, 1);
}

inline game::ChestPanel* Room(GameSceneFixture& f) {
  return f.Panel(game::Panels::ChestPanel)->GetComponent<game::ChestPanel>();
}

inline std::string ChestName(int i) { return "Chest " + std::to_string(i); }

}  // namespace contenttest
