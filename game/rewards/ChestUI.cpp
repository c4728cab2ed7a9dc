/*
 * Reveals a chest's hidden prize in timed stages and hands its coins on once. SetPrize has to run
 * first, because the later steps reach the prize through prize_. Chose starts ShowPrize, which in
 * turn starts UpdateCoinText. Banking can be asked for by the reveal, the prize's own first frame,
 * the last timer or SettlePrize, and banked_ lets only the first one through.
 */
#include "game/rewards/ChestUI.h"

#include "game/flow/CoinManager.h"
#include "game/flow/GameManager.h"
#include "game/rewards/CanvasPlacement.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/Prize.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

Prize* ChestUI::GetPrize() const {
  engine::GameObject* p = prize_.Get();
  return p ? p->GetComponent<Prize>() : nullptr;
}

void ChestUI::SetPrize(int index, ChestPanel* panel) {
  const PrizeType kind = index == 1 ? PrizeType::Best : PrizeType::Normal;
  parent_ = panel;
  const engine::Template* prefab = nullptr;
  for (const PrizePiece& piece : prizes)
    if (piece.type == kind) {
      prefab = &piece.prefab;
      break;
    }
  // Without a template prize_ stays unset, so BankPrize returns early, yet the timed steps still
  // run and the room still gets its SetDefault call.
  if (!prefab || !*prefab) {
    engine::LogError("content: chest {} has no {} prize to hide; it stays empty", GetGameObject().Name(),
                     kind == PrizeType::Best ? "Best" : "Normal");
    return;
  }
  engine::GameObject* under = container.Get() ? container.Get() : &GetGameObject();
  engine::GameObject* made =
      GetScene().Instantiate(*prefab, GetTransform().Position(), engine::kIdentityRotation, under);
  MoveOnto(*made, GetGameObject());
  made->SetActive(false);
  prize_ = made;
  if (Prize* p = made->GetComponent<Prize>()) {
    p->chest = this;
    if (kind == PrizeType::Normal && panel) p->SetSpreadTarget(panel->spreadTarget.Get());
  }
}

void ChestUI::RunAnimation(AnimationState state) {
  engine::Animator* a = animator.Get();
  switch (state) {
    case AnimationState::Open:
      isOpened_ = true;
      if (a) a->SetInteger("state", 2);
      break;
    case AnimationState::Idle:
      // A chest already opened refuses Idle; otherwise the state would fall back to 1, and then to
      // 0 when StopAnimation fires.
      if (isOpened_) return;
      if (a) a->SetInteger("state", 1);
      StartSequence(StopAnimation());
      break;
    case AnimationState::Stop:
      if (a) a->SetInteger("state", 0);
      break;
  }
}

void ChestUI::Chose() { StartSequence(ShowPrize()); }

engine::Sequence ChestUI::StopAnimation() {
  co_await engine::WaitSeconds(1);
  RunAnimation(AnimationState::Stop);
}

engine::Sequence ChestUI::ShowPrize() {
  co_await engine::WaitSeconds(1);
  if (engine::GameObject* look = chest.Get()) look->SetActive(false);
  if (engine::GameObject* p = prize_.Get()) {
    p->SetActive(true);
    // A Best prize's amount is its template's: fixed now. A Normal one draws on its first frame.
    if (Prize* shown = GetPrize(); shown && shown->type == PrizeType::Best) BankPrize();
  }
  StartSequence(UpdateCoinText());
}

engine::Sequence ChestUI::UpdateCoinText() {
  // Counted from the reveal, so this resumes about 2.9 seconds after Chose (1 + 1.9).
  co_await engine::WaitSeconds(1.9);
  BankPrize();  // already done on the frame the amount was fixed; this only covers a prize that never showed
  if (ChestPanel* room = parent_.Get()) room->SetDefault();
}

void ChestUI::SettlePrize() {
  if (!isOpened_ || banked_) return;
  Prize* p = GetPrize();
  if (!p) return;
  // Until it is drawn, coin holds only the template's value. Drawing here also sets the flag that
  // keeps the prize's first frame from drawing a second, different amount.
  if (p->type == PrizeType::Normal && !p->Drawn()) p->SetCoin();
  BankPrize();
}

void ChestUI::BankPrize() {
  if (banked_) return;
  Prize* p = GetPrize();
  if (!p) return;
  // Set only once a prize was found, so a call that finds none leaves a later one free to bank.
  banked_ = true;
  if (ChestPanel* room = parent_.Get()) {
    room->BankPrize(p->coin);
    return;
  }
  GameManager* gm = GameManager::Instance();
  if (gm && gm->coinManager) gm->coinManager->UpdateCoin(p->coin, false, true);
}

}  // namespace game
