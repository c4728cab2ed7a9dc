#pragma once
#include "game/rewards/PrizeType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class ChestUI;
class SpreadCollectable;

// The prize an opened chest reveals. A Normal prize draws its coin amount when it is first
// shown, writes it and sends a burst of coins to the room's counter; a Best prize keeps the
// amount its template gives it.
class Prize : public engine::Component {
 public:
  PrizeType type = PrizeType::Normal;
  engine::Ref<SpreadCollectable> spreadCollectable;
  engine::Ref<engine::Text> coinText;
  int minRange = 10;  // lowest amount drawn
  int maxRange = 10;  // exclusive upper bound of the draw (minRange when not above it)
  int coin = 0;       // the amount: drawn for Normal, the template's for Best
  // The chest that banks this prize; a Normal prize tells it once its amount is drawn.
  engine::Ref<ChestUI> chest;

  void FirstFrame() override;
  void SetCoin();
  // Whether a Normal prize's amount has been drawn (SetCoin ran).
  bool Drawn() const { return drawn_; }
  void SetSpreadTarget(engine::GameObject* target);

 private:
  bool drawn_ = false;
};

}  // namespace game
