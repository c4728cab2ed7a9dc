/*
 * Shows the result of a won level and, once confirmed, stores it and moves on. Enabled fills in
 * the texts, and Earn then runs SpreadCoins and UpdateCoinText, or skips both when the level
 * brought no coins. Either way StoreProgress runs before Finish, because Finish chooses the next
 * screen from the stored key count, which must already include this level's key.
 */
#include "game/rewards/LevelCompletePanel.h"

#include <string>

#include "game/flow/CoinManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "game/flow/StoredCounts.h"
#include "game/progress/StoreKeys.h"
#include "game/rewards/KeySlots.h"
#include "game/rewards/SpreadCollectable.h"
#include "game/screens/HUDPanel.h"
#include "game/screens/StagedReveal.h"
#include "platform/analytics/Analytics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr int kSingleSteps = 25;  // the count-up never shows more single steps than this

const engine::Vec4 kLitStar{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Vec4 kDimStar{0.30f, 0.32f, 0.45f, 0.55f};

CoinManager* Coins() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->coinManager.Get() : nullptr;
}

}  // namespace

void LevelCompletePanel::Enabled() {
  CoinManager* coins = Coins();
  const int levelCoin = coins ? coins->LevelCoin() : 0;
  const int multiplier = coins ? coins->Multiplier() : 1;
  ShowTotal(coins ? coins->GetTotalCoin() : 0);
  if (engine::Text* t = levelCoinText.Get()) t->text = "+" + std::to_string(levelCoin);
  if (engine::Text* t = multiplierText.Get()) {
    t->text = "x" + std::to_string(multiplier);
    t->GetGameObject().SetActive(multiplier > 1);
  }
  ShowResult(levelCoin, multiplier, coins ? coins->GetTotalCoin() : 0);
  StartSequence(WaitAndEnable(0, levelCompleteText));
  StartSequence(WaitAndEnable(1, replayButton));
  if (engine::Analytics::IsInitialized()) engine::Analytics::LevelCompleted();
}

void LevelCompletePanel::ShowResult(int levelCoin, int multiplier, int total) {
  const int placement = HUDPanel::LastPlacement();
  if (engine::Text* t = placementText.Get()) {
    t->text = HUDPanel::PlacementText(placement);
    t->GetGameObject().SetActive(placement >= 1);
  }
  // Placement 2 lights stars 0 and 1 and dims the rest. A placement below 1 hides the text above
  // but still lights one star.
  const int lit = StarsForPlacement(placement);
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::Image* star = stars[i].Get()) star->color = static_cast<int>(i) < lit ? kLitStar : kDimStar;
  // The same sums the banking makes, so the promise is what the counter ends on.
  const int banked = ClampedSum(static_cast<int64_t>(levelCoin) * static_cast<int64_t>(multiplier));
  // With 12 coins at x3 and a stored total of 100, this reads "You bank 36, total 136". Both sums
  // are made in 64 bits before they are clamped, so neither can overflow an int on the way.
  if (engine::Text* t = bankText.Get()) t->text = BankText(banked, ClampedSum(static_cast<int64_t>(total) + banked));
  if (KeySlots* k = keySlots.Get()) {
    // The key this level brings is stored with the level, on the confirmation; bonus levels bring none.
    GameManager* gm = GameManager::Instance();
    const LevelManager* levels = gm ? gm->levelManager.Get() : nullptr;
    // Once progress is stored, StoredKeys already includes this level's key, so adding one again
    // would show a key too many if the panel is enabled again.
    const bool bringsKey = !progressStored_ && !(levels && levels->IsBonusLevel());
    k->Show(bringsKey ? SaturatingIncrement(StoredKeys()) : StoredKeys());
  }
}

std::string LevelCompletePanel::BankText(int banked, int newTotal) {
  return "You bank " + std::to_string(banked) + ", total " + std::to_string(newTotal);
}

void LevelCompletePanel::Earn() {
  // This flag is the real guard against a second banking; the button made non-interactable below
  // only covers presses on that button, and only when it is found.
  if (earned_) return;
  earned_ = true;
  if (engine::GameObject* b = replayButton.Get())
    if (auto* button = b->GetComponent<engine::Button>()) button->interactable = false;
  CoinManager* coins = Coins();
  if (!coins || coins->LevelCoin() < 1) {
    // No coins, no count-up: the level and its key are stored before the scene goes.
    StoreProgress(0);
    Finish();
    return;
  }
  StartSequence(SpreadCoins());
}

void LevelCompletePanel::Replay() {
  if (GameManager* gm = GameManager::Instance()) gm->SetState(GameState::Replay);
}

engine::Sequence LevelCompletePanel::SpreadCoins() {
  co_await engine::WaitSeconds(0.2);
  CoinManager* coins = Coins();
  // The product can pass 32 bits; a negative multiplier must not take coins away.
  const int amount =
      coins ? ClampedSum(static_cast<int64_t>(coins->LevelCoin()) * static_cast<int64_t>(coins->Multiplier())) : 0;
  if (SpreadCollectable* burst = spreadCollectable.Get()) burst->Spawn();
  StartSequence(UpdateCoinText(amount));
}

engine::Sequence LevelCompletePanel::UpdateCoinText(int coin) {
  co_await engine::WaitSeconds(1.5);
  CoinManager* coins = Coins();
  // Read before StoreProgress banks the coins, because the count-up adds them to this figure
  // itself; a later reading would count them twice.
  const long long totalCoin = coins ? coins->GetTotalCoin() : 0;
  // Stored before the first step is shown, so what follows is display only and an interrupted
  // count-up loses nothing.
  StoreProgress(coin);
  int additional = kSingleSteps;
  int sub = 0;
  // For 40 coins sub is 15: the counter jumps to the old total plus 15, then takes 25 single steps
  // to plus 40. For 10 coins there is no jump, just 10 steps. Both end on the old total plus coin.
  if (coin >= kSingleSteps) {
    sub = coin - kSingleSteps;
    ShowTotal(totalCoin + sub);
  } else {
    additional = coin;
  }
  for (int i = 1; i <= additional; ++i) {
    ShowTotal(totalCoin + sub + i);
    co_await engine::WaitSeconds(0.01);
  }
  co_await engine::WaitSeconds(0.4);
  Finish();
}

void LevelCompletePanel::StoreProgress(int coin) {
  if (progressStored_) return;
  progressStored_ = true;
  GameManager* gm = GameManager::Instance();
  LevelManager* levels = gm ? gm->levelManager.Get() : nullptr;
  CoinManager* coins = gm ? gm->coinManager.Get() : nullptr;
  // All of it or none of it: a game killed here never has the coins without the level.
  engine::StoreTransaction transaction(engine::Prefs());
  // Asked before SaveLevel, so the answer concerns the level just completed whatever saving
  // changes.
  const bool bonus = levels && levels->IsBonusLevel();
  if (levels) levels->SaveLevel();
  if (coins && coin != 0) coins->UpdateCoin(coin, false, true);
  if (!bonus) StoreKeys(SaturatingIncrement(StoredKeys()));
  transaction.Commit();
}

void LevelCompletePanel::Finish() {
  GameManager* gm = GameManager::Instance();
  PanelManager* panels = gm ? gm->panelManager.Get() : nullptr;
  // Two stored keys lead to a replay, three to the chest room. If that panel cannot be found the
  // game replays as well, and the keys stay stored.
  if (StoredKeys() < kKeysPerSet || !panels || !panels->FindPanel(Panels::ChestPanel)) {
    Replay();
    return;
  }
  // The state stays Completed; the room replays when it is left.
  panels->ChangeState(Panels::LevelCompletePanel, false, 0);
  panels->ChangeState(Panels::ChestPanel, true, 0);
}

// Takes a 64-bit total because the old total plus the coins can pass the int range; it is clamped
// only for display.
void LevelCompletePanel::ShowTotal(long long total) {
  if (engine::Text* t = totalCoinText.Get()) t->text = std::to_string(ClampedSum(total));
}

}  // namespace game
