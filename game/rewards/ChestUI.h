#pragma once
#include <cstdint>
#include <vector>

#include "game/rewards/PrizeType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace engine {
class Animator;
}

namespace game {

class ChestPanel;
class Prize;

// One chest of the chest room. It makes its hidden prize when the room prepares, drives its
// animation through the integer "state" (0 still, 1 idle, 2 open), and reveals the prize a
// second after it is opened. The chest's own object carries its button.
class ChestUI : public engine::Component {
 public:
  enum class AnimationState : int32_t { Stop = 0, Idle = 1, Open = 2 };
  struct PrizePiece {
    PrizeType type = PrizeType::Normal;
    engine::Template prefab;  // a prize object carrying a Prize
  };

  std::vector<PrizePiece> prizes;  // needs a Normal entry, and a Best one where the best may land
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> container;  // the prize hangs under it
  engine::Ref<engine::GameObject> chest;      // the closed chest's look, hidden at the reveal

  bool IsOpened() const { return isOpened_; }  // formerly IsOpenned
  // Makes the chest's hidden prize: Best for index 1, Normal otherwise.
  void SetPrize(int index, ChestPanel* panel);
  void RunAnimation(AnimationState state);
  // Starts the reveal without spending a key or opening the chest.
  void Chose();

  engine::Sequence StopAnimation();
  engine::Sequence ShowPrize();
  engine::Sequence UpdateCoinText();

  // Hands the prize's coins to the room once: on the frame its amount is fixed (a Normal prize's
  // first frame, a Best prize's reveal). Later calls do nothing.
  void BankPrize();
  // Banks the prize of an opened chest now, drawing a Normal prize's amount first if it has not
  // shown yet: the room is being left and the reveal will never come.
  void SettlePrize();
  bool IsBanked() const { return banked_; }
  engine::GameObject* PrizeObject() const { return prize_.Get(); }
  Prize* GetPrize() const;

 private:
  engine::Ref<engine::GameObject> prize_;
  engine::Ref<ChestPanel> parent_;
  bool isOpened_ = false;
  bool banked_ = false;
};

}  // namespace game
