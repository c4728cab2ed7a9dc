#pragma once
#include "platform/core/Component.h"
#include "platform/core/Notification.h"

namespace game {

// The player's coins: the run's count (lives with the scene) and the stored total ("Coin").
class CoinManager : public engine::Component {
 public:
  // Raised after every UpdateCoin; coin counters refresh on it. Outlives scene loads.
  static engine::Notification<> UpdateCoinText;

  // The stored total; a stored value below 0 reads as 0.
  int GetTotalCoin() const;
  // The one operation that changes coins. Sums are taken in 64 bits and clamped to
  // [0, 2^31 - 1], so a total never wraps to a negative number.
  void UpdateCoin(int coin, bool increase, bool save);
  int LevelCoin() const { return levelCoin_; }
  int Multiplier() const { return multiplier_; }
  void SetMultiplier(int value) { multiplier_ = value; }
  // The banking multiplier a placement earns: 1st x3, 2nd x2, any other x1.
  static int MultiplierForRank(int rank) { return rank == 1 ? 3 : (rank == 2 ? 2 : 1); }

 private:
  int levelCoin_ = 0;
  int multiplier_ = 1;
};

}  // namespace game
