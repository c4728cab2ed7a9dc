/*
 * Runs the race screen: a coroutine counts down and sets the game state to Play, which also lets
 * the per-frame tip check act. Coin texts are pulled from the coin manager, once on showing and
 * again whenever its notification is raised; the subscription lasts from Enabled to Disabled. Each
 * ranking goes through ChangePlacement, which compares it with the remembered one, stores it and
 * passes its multiplier on. Managers and widgets are looked up at each use and skipped when
 * absent.
 */
#include "game/screens/HUDPanel.h"
#include "platform/audio/Audio.h"

#include "game/flow/CoinManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "game/screens/OvertakeCallout.h"
#include "platform/analytics/Analytics.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace game {

void HUDPanel::Enabled() {
  StartSequence(StartGameSequence());
  coinHandler_ = CoinManager::UpdateCoinText.Subscribe(this, [this] { UpdateCoinText(); });
  UpdateCoinText();
  GameManager* gm = GameManager::Instance();
  const int level = gm && gm->levelManager ? gm->levelManager->GetLevel() : 1;
  if (engine::Text* t = currentLevelText.Get()) t->text = "LEVEL " + std::to_string(level);
  // Widened before adding, so the largest int level cannot overflow: 2147483647 gives
  // "2147483648".
  if (engine::Text* t = nextLevelText.Get()) t->text = std::to_string(static_cast<long long>(level) + 1);
  if (engine::Analytics::IsInitialized()) engine::Analytics::LevelStarted(std::to_string(level));
}

void HUDPanel::Disabled() {
  // A key of 0 means no subscription is held, so a repeated call does nothing.
  if (coinHandler_) CoinManager::UpdateCoinText.Unsubscribe(coinHandler_);
  coinHandler_ = 0;
}

void HUDPanel::EachFrame() {
  GameManager* gm = GameManager::Instance();
  // A touch during the countdown leaves the tip up, since the state is set to Play only at "GO!".
  if (!gm || !gm->CheckState(GameState::Play)) return;
  // The first touch, or the first steering key: the tip has been understood.
  if (engine::Input::Get().SteeringPointer().held && !hideTip) {
    hideTip = true;
    if (engine::GameObject* t = tip.Get()) t->SetActive(false);
  }
}

void HUDPanel::StartGame() { StartSequence(StartGameSequence()); }

engine::Sequence HUDPanel::StartGameSequence() {
  // goText keeps what it already holds for the first second, then reads "2" at 1 s, "1" at 2 s and
  // "GO!" at 3 s; it is hidden at 4 s.
  int coundDown = 3;
  int i = 0;
  engine::Audio::Get().Play(engine::Sound::Countdown);
  co_await engine::WaitSeconds(1);
  for (;;) {
    if (i < 2) {
      --coundDown;
      if (engine::Text* t = goText.Get()) t->text = std::to_string(coundDown);
      engine::Audio::Get().Play(engine::Sound::Countdown);
      ++i;
      co_await engine::WaitSeconds(1);
      continue;
    }
    if (engine::Text* t = goText.Get()) t->text = "GO!";
    engine::Audio::Get().Play(engine::Sound::Go);
    // Play begins together with "GO!"; the wait after it only keeps the text up before the
    // placement is shown.
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameState::Play);
    co_await engine::WaitSeconds(1);
    if (engine::Text* t = goText.Get()) t->GetGameObject().SetActive(false);
    if (engine::Text* t = placementText.Get()) t->GetGameObject().SetActive(true);
    co_return;
  }
}

void HUDPanel::RedScreen() { StartSequence(RedScreenSequence()); }

engine::Sequence HUDPanel::RedScreenSequence() {
  if (engine::GameObject* r = redScreen.Get()) r->SetActive(true);
  SetNoiseGain(3);
  co_await engine::WaitSeconds(0.3);
  if (engine::GameObject* r = redScreen.Get()) r->SetActive(false);
  // The gain goes back to 0, not to whatever it was before the flash.
  SetNoiseGain(0);
}

void HUDPanel::SetNoiseGain(float gain) {
  engine::VirtualCamera* cam = virtualCamera.Get();
  if (!cam) return;
  if (auto* noise = cam->GetComponent<engine::CameraNoise>()) noise->amplitudeGain = gain;
}

void HUDPanel::UpdateCoinText() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->coinManager) return;
  if (engine::Text* t = coinText.Get()) t->text = std::to_string(gm->coinManager->GetTotalCoin());
  if (engine::Text* t = runCoinText.Get()) t->text = "+" + std::to_string(gm->coinManager->LevelCoin());
}

std::string HUDPanel::PlacementText(int i) {
  if (i == 1) return "1st";
  if (i == 2) return "2nd";
  if (i == 3) return "3rd";
  return std::to_string(i) + "th";
}

void HUDPanel::ChangePlacement(int i) {
  if (engine::Text* t = placementText.Get()) t->text = PlacementText(i);
  // A better place than the last ranking's: the player has passed someone.
  if (placement_ >= 1 && i >= 1 && i < placement_)
    if (OvertakeCallout* c = overtakeCallout.Get()) c->Overtook(placement_ - i);
  // Stored only after the comparison, which needs the previous ranking. Going from 5 to 3 calls
  // Overtook(2); a first ranking meets placement_ at 0 and calls out nothing.
  placement_ = i;
  // The last placement of the race decides the level's coin multiplier.
  GameManager* gm = GameManager::Instance();
  if (gm && gm->coinManager) gm->coinManager->SetMultiplier(CoinManager::MultiplierForRank(i));
}

// Hiding the panel leaves placement_ alone, so the ranking can still be read from here afterwards.
int HUDPanel::LastPlacement() {
  GameManager* gm = GameManager::Instance();
  PanelManager* panels = gm ? gm->panelManager.Get() : nullptr;
  engine::GameObject* hud = panels ? panels->FindPanel(Panels::HUDPanel) : nullptr;
  const HUDPanel* h = hud ? hud->GetComponent<HUDPanel>() : nullptr;
  return h ? h->Placement() : 0;
}

}  // namespace game
