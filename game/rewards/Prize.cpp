#include "game/rewards/Prize.h"

#include <string>

#include "game/rewards/ChestUI.h"
#include "game/rewards/SpreadCollectable.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace game {

void Prize::FirstFrame() {
  if (type != PrizeType::Normal) return;
  // A room left in a hurry may have drawn and banked it already, before it ever showed.
  if (!drawn_) SetCoin();
  // Banked on the frame the amount is fixed, so leaving the room can never drop it.
  if (ChestUI* owner = chest.Get()) owner->BankPrize();
  if (SpreadCollectable* burst = spreadCollectable.Get()) burst->Spawn();
}

void Prize::SetCoin() {
  coin = engine::Engine::Get().GameRandom().Range(minRange, maxRange);
  drawn_ = true;
  if (engine::Text* t = coinText.Get()) t->text = std::to_string(coin);
}

void Prize::SetSpreadTarget(engine::GameObject* target) {
  if (SpreadCollectable* burst = spreadCollectable.Get()) burst->targetObject = target;
}

}  // namespace game
