#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class ChestUI;

// The chest room: chests hiding coin prizes (one or more the best prize, placed at random) and
// the keys the player holds: every stored key, at least three (a game killed in the room, then
// won again, comes back with its unused keys and the new one). A key opens a chest; while keys remain the closed chests wiggle one after
// another. Out of keys with chests still closed, two offers appear: a fresh set of keys for coins
// (CallbackHandler) or leaving (NoThanks). The last key on the last closed chest leaves by itself
// 2.5 s later. Leaving banks every prize won (a chest opened just before is not waited for),
// spends every key (none stored) and reloads the scene.
//
// "Key" in the store follows the room: it holds the keys whose prize has not been banked yet,
// written with each prize's coins, with the price of fresh keys, and as 0 on leaving. So a game
// killed in the room keeps exactly the keys it had not used.
class ChestPanel : public engine::Component {
 public:
  std::vector<engine::Ref<ChestUI>> chests;         // screen order; the index is ChooseChest's argument
  std::vector<engine::Ref<engine::GameObject>> keys;  // at least three key icons, spent from the end
  engine::Ref<engine::GameObject> keysContainer;      // holds the keys; its group's alpha fades
  // Beside the icons, the keys held beyond them ("+2"); hidden while the icons show every key.
  engine::Ref<engine::Text> extraKeysText;
  engine::Ref<engine::GameObject> noThanksButton;
  engine::Ref<engine::GameObject> additionalKeyButton;
  engine::Ref<engine::GameObject> spreadTarget;  // the counter's icon; prize coins fly there
  engine::Ref<engine::Text> coinText;            // the room's coin counter
  int bestPrizeCount = 1;
  // A fresh set of keys costs this many coins of the stored total; keyPriceText shows it.
  int keyPrice = 100;
  engine::Ref<engine::Text> keyPriceText;

  // Takes the stored keys as the room opens, before anyone (the headless recorder, the monkey's
  // watch) can see it.
  void Enabled() override;
  void FirstFrame() override;

  // Spends a key on chests[index]; the chests' buttons call it with their own index.
  void ChooseChest(int index);
  // Leaves on the next frame; the "no thanks" offer.
  void NoThanks();
  // Buys a fresh set of three keys; the fresh-keys offer.
  void CallbackHandler();
  bool AllChestsUnlocked() const;
  void SetDefault();
  void PreparePosition();
  void SetPrize();

  engine::Sequence RunAnimation();
  engine::Sequence ChangeActive(float delay, engine::Ref<engine::GameObject> target, bool active);
  engine::Sequence ChangeInteractable(bool interactable, float time);
  engine::Sequence SetKeysScaleDefault(float time);
  engine::Sequence KeysFade(float targetValue, float duration);
  engine::Sequence Replay(float time);

  // A chest hands over its prize's coins: stored with the keys still unused, as one transaction.
  void BankPrize(int coin);

  const std::vector<int>& Positions() const { return positions_; }
  int KeyCount() const { return keyCount_; }
  bool RunIdle() const { return runIdle_; }
  bool IsLeaving() const { return leaving_; }

 private:
  // Keys left plus chests opened whose prize is not banked yet.
  int KeysNotYetUsed() const;
  // The offers' buttons take taps only while the offers are open; fresh keys also need the price.
  void RefreshOffers();
  void CloseOffers();
  void Leave(float time);
  void ShowExtraKeys();

  std::vector<int> positions_;
  bool runIdle_ = true;
  int keyCount_ = 3;
  bool prepared_ = false;
  bool offersOpen_ = false;
  bool leaving_ = false;
};

}  // namespace game
