#include "game/rewards/ChestPanel.h"
#include "game/progress/StoreKeys.h"
#include "platform/audio/Audio.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "game/flow/CoinManager.h"
#include "game/flow/GameManager.h"
#include "game/rewards/ChestUI.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// The text form of a 128-bit identifier, the shuffle's sort key: 8-4-4-4-12 lower-case hex.
std::string GuidText(std::array<uint64_t, 2> id) {
  // The first half of the identifier fills the first three groups and the second half the last
  // two: 36 characters and a terminator, which fit in 40. The fixed width and zero padding make
  // text order the same as numeric order.
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(id[0] >> 32),
                static_cast<unsigned>((id[0] >> 16) & 0xffff), static_cast<unsigned>(id[0] & 0xffff),
                static_cast<unsigned>(id[1] >> 48), static_cast<unsigned long long>(id[1] & 0xffffffffffffULL));
  return text;
}

engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o ? o->GetComponent<engine::Button>() : nullptr;
}

CoinManager* Coins() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->coinManager.Get() : nullptr;
}

int TotalCoin() {
  CoinManager* coins = Coins();
  return coins ? coins->GetTotalCoin() : 0;
}

}  // namespace

void ChestPanel::Enabled() {
  if (prepared_) return;
  keyCount_ = std::max(kKeysPerSet, StoredKeys());
  ShowExtraKeys();
}

void ChestPanel::FirstFrame() {
  prepared_ = true;
  PreparePosition();
  SetPrize();
  SetDefault();
  RefreshOffers();
}

void ChestPanel::PreparePosition() {
  for (size_t i = 0; i < chests.size(); ++i) {
    if (bestPrizeCount >= 1) {
      --bestPrizeCount;
      positions_.push_back(1);
    } else {
      positions_.push_back(0);
    }
  }
  // Each entry gets a fresh random identifier; sorting by their text puts the best prizes on
  // uniformly random chests. Drawn from the game's stream, so a seeded run repeats.
  engine::Random& random = engine::Engine::Get().GameRandom();
  std::vector<std::pair<std::string, int>> keyed;
  keyed.reserve(positions_.size());
  for (int p : positions_) keyed.emplace_back(GuidText(random.Guid()), p);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) positions_[i] = keyed[i].second;
}

void ChestPanel::SetPrize() {
  const size_t count = std::min(positions_.size(), chests.size());
  for (size_t i = 0; i < count; ++i)
    if (ChestUI* chest = chests[i].Get()) chest->SetPrize(positions_[i], this);
}

void ChestPanel::SetDefault() {
  if (engine::Text* t = coinText.Get()) t->text = std::to_string(TotalCoin());
  if (keyCount_ >= 1) runIdle_ = true;
  StartSequence(RunAnimation());
}

bool ChestPanel::AllChestsUnlocked() const {
  for (const auto& c : chests)
    if (const ChestUI* chest = c.Get(); chest && !chest->IsOpened()) return false;
  return true;
}

void ChestPanel::ChooseChest(int index) {
  if (index < 0 || index >= static_cast<int>(chests.size())) {
    engine::LogWarning("chest room: no chest {} among {}", index, chests.size());
    return;
  }
  ChestUI* chest = chests[static_cast<size_t>(index)].Get();
  if (!chest || chest->IsOpened()) return;
  // The chests stop taking taps only on the next frame: a second tap in this frame's wake
  // finds no key and must do nothing.
  if (keyCount_ < 1) return;

  --keyCount_;
  ShowExtraKeys();
  chest->RunAnimation(ChestUI::AnimationState::Open);
  engine::Audio::Get().Play(engine::Sound::ChestOpen);
  chest->StartSequence(chest->ShowPrize());
  runIdle_ = false;
  StartSequence(ChangeInteractable(false, 0));
  if (keyCount_ < static_cast<int>(keys.size()))
    if (engine::GameObject* key = keys[static_cast<size_t>(keyCount_)].Get())
      if (auto* a = key->GetComponent<engine::Animator>()) a->SetInteger("state", 1);

  // The last closed chest leaves the room whatever keys are left: with a number of chests that
  // is no multiple of three (a content error, reported), keys would remain with nothing to open
  // and no way out.
  if (AllChestsUnlocked()) {
    Leave(2.5f);
  } else if (keyCount_ >= 1) {
    StartSequence(ChangeInteractable(true, 0.5f));
  } else {
    StartSequence(KeysFade(0, 0.5f));
    StartSequence(SetKeysScaleDefault(1));
    StartSequence(ChangeActive(1, keysContainer, false));
    StartSequence(ChangeActive(1, additionalKeyButton, true));
    StartSequence(ChangeActive(1, noThanksButton, true));
    offersOpen_ = true;
    RefreshOffers();
  }
}

void ChestPanel::NoThanks() {
  if (leaving_) return;
  if (engine::Button* button = ButtonOf(noThanksButton); button && !button->interactable) return;
  CloseOffers();
  Leave(0);
}

void ChestPanel::CallbackHandler() {
  // Only a call that finds the offer open and tappable charges: a second quick tap, or a tap
  // after "no thanks", finds it closed.
  engine::Button* offer = ButtonOf(additionalKeyButton);
  if (leaving_ || !offersOpen_ || !offer || !offer->IsInteractable()) return;
  CoinManager* coins = Coins();
  const int price = std::max(0, keyPrice);
  if (!coins || coins->GetTotalCoin() < price) {
    RefreshOffers();
    return;
  }
  CloseOffers();
  keyCount_ = kKeysPerSet;
  ShowExtraKeys();
  {
    engine::StoreTransaction charge(engine::Prefs());
    coins->UpdateCoin(-price, false, true);
    StoreKeys(KeysNotYetUsed());
    charge.Commit();
  }
  if (engine::Text* t = coinText.Get()) t->text = std::to_string(TotalCoin());

  StartSequence(ChangeActive(0, keysContainer, true));
  StartSequence(ChangeActive(0, additionalKeyButton, false));
  StartSequence(ChangeActive(0, noThanksButton, false));
  StartSequence(KeysFade(1, 0.5f));
  StartSequence(ChangeInteractable(true, 0));
}

// ChestUI marks itself banked before calling this, so its key is no longer counted in what is
// stored. With 2 keys left and no other prize pending, 2 is stored beside the new coins.
void ChestPanel::BankPrize(int coin) {
  CoinManager* coins = Coins();
  engine::StoreTransaction bank(engine::Prefs());
  if (coins) coins->UpdateCoin(coin, false, true);
  StoreKeys(KeysNotYetUsed());
  bank.Commit();
  RefreshOffers();  // the price may be within reach now
}

int ChestPanel::KeysNotYetUsed() const {
  int pending = 0;
  for (const auto& c : chests)
    if (const ChestUI* chest = c.Get(); chest && chest->IsOpened() && !chest->IsBanked() && chest->PrizeObject())
      ++pending;
  return std::max(0, keyCount_) + pending;
}

void ChestPanel::RefreshOffers() {
  if (engine::Text* t = keyPriceText.Get()) t->text = std::to_string(std::max(0, keyPrice));
  if (engine::Button* offer = ButtonOf(additionalKeyButton)) {
    offer->interactable = offersOpen_ && !leaving_ && TotalCoin() >= std::max(0, keyPrice);
    // An offer the player cannot take is drawn faded.
    if (auto* look = offer->GetComponent<engine::CanvasGroup>()) look->alpha = offer->interactable ? 1.0f : 0.45f;
  }
  if (engine::Button* leave = ButtonOf(noThanksButton)) {
    leave->interactable = offersOpen_ && !leaving_;
    // Enter or Space takes fresh keys the player can pay for, and leaves otherwise: "no thanks"
    // stands back as the main button while the offer is open to take.
    const engine::Button* offer = ButtonOf(additionalKeyButton);
    leave->mainButton = !(offer && offer->interactable && offer->mainButton);
  }
}

void ChestPanel::CloseOffers() {
  offersOpen_ = false;
  RefreshOffers();
}

void ChestPanel::ShowExtraKeys() {
  engine::Text* extra = extraKeysText.Get();
  if (!extra) return;
  // The icons are spent from the end once the keys beyond them are gone.
  const int beyond = keyCount_ - static_cast<int>(keys.size());
  if (beyond > 0) extra->text = "+" + std::to_string(beyond);
  extra->GetGameObject().SetActive(beyond > 0);
}

// The flag is set before the wait, so neither offer can be taken while Replay is pending.
void ChestPanel::Leave(float time) {
  leaving_ = true;
  StartSequence(Replay(time));
}

engine::Sequence ChestPanel::RunAnimation() {
  while (runIdle_) {
    if (chests.empty()) {
      co_await engine::NextFrame();  // nothing to wave: wait rather than spin
      continue;
    }
    for (size_t i = 0; i < chests.size(); ++i) {
      if (ChestUI* chest = chests[i].Get()) chest->RunAnimation(ChestUI::AnimationState::Idle);
      co_await engine::WaitSeconds(0.15);
    }
  }
}

engine::Sequence ChestPanel::ChangeActive(float delay, engine::Ref<engine::GameObject> target, bool active) {
  co_await engine::WaitSeconds(delay);
  if (engine::GameObject* o = target.Get()) o->SetActive(active);
}

engine::Sequence ChestPanel::ChangeInteractable(bool interactable, float time) {
  co_await engine::WaitSeconds(time);
  for (const auto& c : chests)
    if (ChestUI* chest = c.Get())
      if (auto* button = chest->GetComponent<engine::Button>()) button->interactable = interactable;
}

engine::Sequence ChestPanel::SetKeysScaleDefault(float time) {
  co_await engine::WaitSeconds(time);
  for (const auto& k : keys) {
    engine::GameObject* key = k.Get();
    if (!key) continue;
    if (auto* a = key->GetComponent<engine::Animator>()) a->SetInteger("state", 0);
    if (engine::GameObject* look = key->GetChild(0)) look->GetTransform().SetLocalScale(engine::Vec3(1.0f));
  }
}

// Moves the alpha linearly from its present value: from 1 to 0 over 0.5 s, it is 0.5 at 0.25 s.
// The group is held by Ref and tested again after each frame, because it may be destroyed while
// this is suspended. The loop ends without landing exactly on the target, hence the final
// assignment.
engine::Sequence ChestPanel::KeysFade(float targetValue, float duration) {
  engine::GameObject* container = keysContainer.Get();
  engine::Ref<engine::CanvasGroup> group(container ? container->GetComponent<engine::CanvasGroup>() : nullptr);
  if (!group) co_return;
  const float start = group->alpha;
  if (duration <= 0.0f) {
    group->alpha = targetValue;
    co_return;
  }
  float t = 0.0f;
  while (t < duration) {
    if (!group) co_return;
    group->alpha = start + (targetValue - start) * t / duration;
    t += engine::Engine::Get().GetTime().DeltaTime();
    co_await engine::NextFrame();
  }
  if (engine::CanvasGroup* g = group.Get()) g->alpha = targetValue;
}

engine::Sequence ChestPanel::Replay(float time) {
  co_await engine::WaitSeconds(time);
  {
    // A prize won is never lost to a quick exit: chests whose reveal has not come yet hand over
    // their prize now, with the keys spent, as one transaction.
    engine::StoreTransaction leave(engine::Prefs());
    for (const auto& c : chests)
      if (ChestUI* chest = c.Get()) chest->SettlePrize();
    StoreKeys(0);
    leave.Commit();
  }
  if (GameManager* gm = GameManager::Instance()) gm->SetState(GameState::Replay);
}

}  // namespace game
