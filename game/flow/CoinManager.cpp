/*
 * Changes the run's count and the stored total independently, then notifies listeners.
 */
#include "game/flow/CoinManager.h"

#include <algorithm>

#include "game/flow/StoredCounts.h"
#include "game/progress/StoreKeys.h"
#include "platform/store/Prefs.h"

namespace game {

engine::Notification<> CoinManager::UpdateCoinText;

int CoinManager::GetTotalCoin() const { return StoredCoins(); }

void CoinManager::UpdateCoin(int coin, bool increase, bool save) {
  if (increase) levelCoin_ = ClampedSum(static_cast<int64_t>(levelCoin_) + coin);
  // A negative amount spends: -50 with only save set lowers the stored total and leaves levelCoin_
  // alone.
  if (save) engine::Prefs().SetInt(kCoinKey, ClampedSum(static_cast<int64_t>(GetTotalCoin()) + coin));
  UpdateCoinText.Raise();
}

}  // namespace game
