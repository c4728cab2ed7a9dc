#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class KeySlots;
class SpreadCollectable;

// The screen after a won level: the stored total, the level's coins ("+N", and the placement's
// multiplier beside them), the placement with its stars, what the confirmation banks and the
// total it makes, the keys toward the chest room with the one this level brings, the title at
// once and the confirmation a second later. Confirming
// (Earn) flies a burst of coins to the total, stores the level, its coins times the multiplier
// and its key in one transaction, counts the total up, and then replays, or opens the chest room
// once a full set of keys is held.
class LevelCompletePanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> levelCompleteText;  // the title, shown on the frame after the panel
  engine::Ref<engine::GameObject> replayButton;       // the confirmation, shown a second after the panel
  engine::Ref<engine::Text> totalCoinText;
  engine::Ref<engine::Text> levelCoinText;            // "+" and the level's coins, before the multiplier
  engine::Ref<SpreadCollectable> spreadCollectable;   // the burst; its target is the total counter
  engine::Ref<engine::Text> multiplierText;           // "x3" beside the level's coins; hidden at x1
  engine::Ref<engine::Text> placementText;            // "1st"; hidden when the race was never ranked
  std::vector<engine::Ref<engine::Image>> stars;      // left to right; the earned ones lit, the others dim
  engine::Ref<engine::Text> bankText;                 // what the confirmation banks and the new total
  engine::Ref<KeySlots> keySlots;                     // the keys held once this level's key is stored

  void Enabled() override;

  // The confirmation's action: banks once, however often it is pressed.
  void Earn();
  // Reloads the scene for the next run.
  void Replay();

  engine::Sequence SpreadCoins();
  engine::Sequence UpdateCoinText(int coin);

  bool ProgressStored() const { return progressStored_; }

  // 3 stars for a win, 2 for second place, 1 for any other finish.
  static int StarsForPlacement(int placement) { return placement == 1 ? 3 : (placement == 2 ? 2 : 1); }
  static std::string BankText(int banked, int newTotal);

 private:
  // The completed level (SaveLevel), its banked coins and its key, as one transaction, once.
  void StoreProgress(int coin);
  // The end of the screen: the replay, or the chest room when a full set of keys is held.
  void Finish();
  void ShowTotal(long long total);
  // The placement, its stars, the sum to bank and the keys, as the panel is shown.
  void ShowResult(int levelCoin, int multiplier, int total);

  bool earned_ = false;
  bool progressStored_ = false;
};

}  // namespace game
