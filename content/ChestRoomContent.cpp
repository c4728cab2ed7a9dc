/*
 * Builds the chest room's objects and wires them to the game::ChestPanel that runs it.
 * BuildChestRoom adds that component first, because chests, keys and offers are then made around
 * it: the chests and buttons call back into it through a Ref, and it receives the objects it has
 * to drive through its fields. Chests and keys are moved by animators that wait on a "state"
 * number, which nothing here sets. Prizes are handed over as templates, so none of their objects
 * exist until a template is instantiated.
 */
#include "content/ChestRoomContent.h"

#include <string>

#include "content/Palette.h"
#include "content/RewardKit.h"
#include "content/UiKit.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/Prize.h"
#include "game/rewards/SpreadCollectable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kRoomBack{0.19f, 0.13f, 0.34f, 1.0f};
const Vec4 kSoftText{1.0f, 1.0f, 1.0f, 0.75f};
constexpr int kColumns = 3;
constexpr int kChestCount = 9;  // a multiple of three: a fresh set of keys never outlasts the closed chests
const Vec2 kChestSize{290, 260};
// Measured from centre to centre, not edge to edge: with chests of 290 by 260, a step of 330 by
// 310 leaves 40 units between columns and 50 between rows.
const Vec2 kChestGap{330, 310};
// The lid's resting height over the chest's centre. MakeChest places the lid with it and every
// clip starts from it, so the two agree and the lid doesn't jump when a clip begins.
constexpr float kLidClosedY = 50.0f;

// The amount is written as "0" because a normal prize has a range, 20 to 100, and no fixed sum.
// The text and the coin burst are handed to the Prize component, which needs both to show the
// result.
engine::Template NormalPrize() {
  return {"Coin Prize", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>(Vec2(0.5f), Vec2(240, 240));
            auto* prize = root.AddComponent<game::Prize>();
            prize->type = game::PrizeType::Normal;
            prize->minRange = 20;
            prize->maxRange = 100;
            // The glow is a soft halo: it may lie under the amount.
            AsOverlay(MakeImage(root, "Glow", rewardsprites::kGlow, palette::kWhite, Vec2(0.5f), Vec2(0, 20), Vec2(250, 250)));
            MakeImage(root, "Coin", rewardsprites::kCoin, palette::kWhite, Vec2(0.5f), Vec2(0, 30), Vec2(130, 130));
            prize->coinText = MakeText(root, "Amount", "0", 78, Vec2(0.5f), Vec2(0, -80), Vec2(240, 90), palette::kWhite);
            prize->spreadCollectable = MakeCoinBurst(root, "Burst", Vec2(0.5f), Vec2(0, 30), nullptr, 6, 130, 110);
          }};
}

// Here the sum is fixed, so it stands twice: as the prize's coin value and as the text "300".
// Change both together. Unlike the normal prize, it is given no coin burst.
engine::Template BestPrize() {
  return {"Best Prize", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>(Vec2(0.5f), Vec2(260, 260));
            auto* prize = root.AddComponent<game::Prize>();
            prize->type = game::PrizeType::Best;
            prize->coin = 300;
            AsOverlay(MakeImage(root, "Glow", rewardsprites::kGlow, palette::kWhite, Vec2(0.5f), Vec2(0, 20), Vec2(300, 300)));
            engine::Image* star =
                MakeImage(root, "Star", rewardsprites::kStar, palette::kWhite, Vec2(0.5f), Vec2(0, 40), Vec2(170, 170));
            prize->coinText = MakeText(root, "Amount", "300", 78, Vec2(0.5f), Vec2(0, -86), Vec2(260, 80), palette::kAccent);
            // A child of the star, so it stays centred on it wherever the star is placed.
            MakeText(star->GetGameObject(), "Label", "BEST!", 50, Vec2(0.5f), Vec2(0.0f), Vec2(160, 60), palette::kInk);
          }};
}

// The chest's animations: still, a wiggle while idle, and the lid flying up when it opens. An
// open chest stays open whatever "state" says later.
void AddChestAnimator(GameObject& chest, GameObject& look, GameObject& lid) {
  // The animator sits on the chest, but its tracks move only the look and the lid, so the chest's
  // own transform keeps its scale.
  auto* animator = chest.AddComponent<engine::Animator>();
  const std::function<void(float)> lidY = AnchoredYSetter(lid);
  // Each clip has a track for both the scale and the lid. This one, a single key at time zero,
  // puts both back at rest when a wiggle is cut short; without either track that part could stay
  // where the wiggle left it.
  engine::AnimationClip still(0.0f, false);
  still.AddTransformTrack(&look, engine::TransformProperty::LocalScale, {{0.0f, Vec3(1.0f)}});
  still.AddFloatTrack(lidY, {{0.0f, kLidClosedY}});
  engine::AnimationClip idle(0.5f, true);
  // A squash and a stretch that nearly keep the area: 1.08 x 0.92 is about 0.99 and 0.95 x 1.06
  // about 1.01. The lid hops from 50 to 64 as the chest is tallest, at 0.26 s. All is back at rest
  // by 0.4 s, so each 0.5 s loop ends with a short pause.
  idle.AddTransformTrack(&look, engine::TransformProperty::LocalScale,
                         {{0.0f, Vec3(1.0f)}, {0.12f, Vec3(1.08f, 0.92f, 1.0f)}, {0.26f, Vec3(0.95f, 1.06f, 1.0f)},
                          {0.4f, Vec3(1.0f)}});
  idle.AddFloatTrack(lidY, {{0.0f, kLidClosedY}, {0.26f, kLidClosedY + 14.0f}, {0.4f, kLidClosedY}});
  engine::AnimationClip open(0.45f, false);
  open.AddTransformTrack(&look, engine::TransformProperty::LocalScale,
                         {{0.0f, Vec3(1.0f)}, {0.15f, Vec3(1.15f)}, {0.45f, Vec3(1.0f)}});
  // The lid overshoots to 140, then settles at 120. The clip doesn't loop, and its last key keeps
  // the lid well above the closed 50.
  open.AddFloatTrack(lidY, {{0.0f, kLidClosedY}, {0.2f, kLidClosedY + 90.0f}, {0.45f, kLidClosedY + 70.0f}});
  animator->AddState("Still", std::move(still));
  animator->AddState("Idle", std::move(idle));
  animator->AddState("Open", std::move(open));
  // The numbers are the contract with whoever sets "state": 0 still, 1 wiggling, 2 open. Values 0
  // and 1 are tied to Idle and Still as starting states, so neither leads out of Open.
  animator->AddTransition("Still", "state", 1, "Idle");
  animator->AddTransition("Idle", "state", 0, "Still");
  animator->AddTransition(std::string(engine::Animator::AnyState), "state", 2, "Open");
}

game::ChestUI* MakeChest(GameObject& grid, int index, engine::Ref<game::ChestPanel> room) {
  const int column = index % kColumns;
  const int row = index / kColumns;
  // Index 0 is the top left chest at (-330, 310), 4 the middle one at (0, 0) and 8 the bottom
  // right at (330, -310).
  const Vec2 at((column - 1) * kChestGap.x, (1 - row) * kChestGap.y);
  GameObject* chest = MakeElement(grid, "Chest " + std::to_string(index), Vec2(0.5f), at, kChestSize);
  auto* button = chest->AddComponent<engine::Button>();
  // The index must equal the chest's place in the room's list. The room is held by Ref and looked
  // up at each click, so a click after it is gone does nothing.
  button->AddClickAction([room, index] {
    if (game::ChestPanel* r = room.Get()) r->ChooseChest(index);
  });

  // All that wiggles hangs under this element. The prize holder is its sibling, so a prize isn't
  // stretched along with the chest.
  GameObject* look = MakeElement(*chest, "Look", Vec2(0.5f), Vec2(0.0f), kChestSize);
  MakeImage(*look, "Body", rewardsprites::kChestBody, palette::kWhite, Vec2(0.5f), Vec2(0, -45), Vec2(240, 150));
  // The band, the lid and the lock are pieces laid on the body.
  AsOverlay(MakeImage(*look, "Band", rewardsprites::kGold, palette::kWhite, Vec2(0.5f), Vec2(0, -45), Vec2(44, 150)));
  GameObject* lid = MakeElement(*look, "Lid", Vec2(0.5f), Vec2(0, kLidClosedY), Vec2(262, 96));
  AsOverlay(lid->AddComponent<engine::Image>(rewardsprites::kChestLid, palette::kWhite));
  AsOverlay(MakeImage(*look, "Lock", rewardsprites::kGold, palette::kWhite, Vec2(0.5f), Vec2(0, -8), Vec2(60, 70)));
  // The prize comes out over the open chest.
  GameObject* holder = MakeStretched(*chest, "Prize Holder");
  AsOverlay(holder->GetComponent<engine::RectTransform>());

  auto* ui = chest->AddComponent<game::ChestUI>();
  // Must come before the next line, which finds the animator that this call adds.
  AddChestAnimator(*chest, *look, *lid);
  ui->animator = chest->GetComponent<engine::Animator>();
  ui->chest = look;
  ui->container = holder;
  // Every chest carries both templates, so the best prize isn't tied to a particular one.
  ui->prizes = {{game::PrizeType::Normal, NormalPrize()}, {game::PrizeType::Best, BestPrize()}};
  return ui;
}

// A key icon: its first child is the look that the spent animation pops and shrinks.
GameObject* MakeKey(GameObject& keys, int index) {
  // Keys 0, 1 and 2 stand at x = -190, 0 and 190.
  GameObject* key = MakeElement(keys, "Key " + std::to_string(index), Vec2(0.5f), Vec2((index - 1) * 190.0f, 0),
                                Vec2(170, 170));
  auto* group = key->AddComponent<engine::CanvasGroup>();
  GameObject* look = MakeElement(*key, "Key Look", Vec2(0.5f), Vec2(0.0f), Vec2(170, 170));
  MakeImage(*look, "Plate", sprites::kCircle, palette::kShade, Vec2(0.5f), Vec2(0.0f), Vec2(160, 160));
  // The key's gold pieces, laid on the plate and on each other.
  AsOverlay(MakeImage(*look, "Shaft", rewardsprites::kGold, palette::kWhite, Vec2(0.5f), Vec2(22, 0), Vec2(96, 28)));
  AsOverlay(MakeImage(*look, "Tooth", rewardsprites::kGold, palette::kWhite, Vec2(0.5f), Vec2(54, -22), Vec2(22, 40)));
  AsOverlay(MakeImage(*look, "Tooth 2", rewardsprites::kGold, palette::kWhite, Vec2(0.5f), Vec2(26, -18), Vec2(20, 30)));
  AsOverlay(MakeImage(*look, "Ring", rewardsprites::kKeyRing, palette::kWhite, Vec2(0.5f), Vec2(-38, 0), Vec2(78, 78)));

  engine::Ref<engine::CanvasGroup> g(group);
  // The clips keep this setter, so it holds the group by Ref and does nothing once the group is
  // gone.
  auto alpha = [g](float a) {
    if (engine::CanvasGroup* cg = g.Get()) cg->alpha = a;
  };
  auto* animator = key->AddComponent<engine::Animator>();
  engine::AnimationClip ready(0.0f, false);
  ready.AddTransformTrack(look, engine::TransformProperty::LocalScale, {{0.0f, Vec3(1.0f)}});
  ready.AddFloatTrack(alpha, {{0.0f, 1.0f}});
  // The key pops to 1.35, shrinks to 0.8 and fades to 0.3, so a used key stays faintly visible in
  // its place.
  engine::AnimationClip spent(0.4f, false);
  spent.AddTransformTrack(look, engine::TransformProperty::LocalScale,
                          {{0.0f, Vec3(1.0f)}, {0.12f, Vec3(1.35f)}, {0.4f, Vec3(0.8f)}});
  spent.AddFloatTrack(alpha, {{0.0f, 1.0f}, {0.4f, 0.3f}});
  animator->AddState("Ready", std::move(ready));
  animator->AddState("Spent", std::move(spent));
  // Both transitions start from any state, so a spent key can become ready again; Ready then
  // restores the full scale and opacity that Spent took away.
  animator->AddTransition(std::string(engine::Animator::AnyState), "state", 1, "Spent");
  animator->AddTransition(std::string(engine::Animator::AnyState), "state", 0, "Ready");
  return key;
}

// Returns the button's object and writes the price text through `priceText`, which must not be
// null. The text starts as "0".
GameObject* MakeFreshKeysOffer(GameObject& panel, engine::Ref<game::ChestPanel> room, engine::Text** priceText) {
  GameObject* offer = MakeElement(panel, "Fresh Keys Button", Vec2(0.5f, 0.19f), Vec2(0.0f), Vec2(760, 200));
  offer->AddComponent<engine::Image>(rewardsprites::kGreen, palette::kWhite);
  offer->AddComponent<engine::CanvasGroup>();  // faded while the total is short of the price
  auto* button = offer->AddComponent<engine::Button>();
  button->AddClickAction([room] {
    if (game::ChestPanel* r = room.Get()) r->CallbackHandler();
  });
  // Enter takes the offer when it can be paid; else "no thanks" is the way on (the room says which).
  button->mainButton = true;
  MakeText(*offer, "Label", "3 MORE KEYS", 64, Vec2(0.5f), Vec2(-135, 0), Vec2(440, 110), palette::kWhite);
  GameObject& priceBack = MakeImage(*offer, "Price Back", sprites::kPill, Vec4(0.0f, 0.0f, 0.0f, 0.22f), Vec2(0.5f),
                                    Vec2(245, 0), Vec2(230, 120))
                              ->GetGameObject();
  MakeImage(priceBack, "Price Coin", rewardsprites::kCoin, palette::kWhite, Vec2(0.5f), Vec2(-65, 0), Vec2(78, 78));
  *priceText = MakeText(priceBack, "Price", "0", 62, Vec2(0.5f), Vec2(42, 0), Vec2(124, 100), palette::kWhite);
  // Hidden from the start, as it overlaps the row of keys: their anchors are 0.19 and 0.17 of the
  // panel's height.
  offer->SetActive(false);
  return offer;
}

}  // namespace

GameObject* BuildChestRoom(GameObject& canvas) {
  RegisterRewardSprites();
  GameObject* panel = MakeStretched(canvas, "Chest Panel");
  auto* room = panel->AddComponent<game::ChestPanel>();
  engine::Ref<game::ChestPanel> roomRef(room);
  MakeBackdrop(*panel, "Backdrop", kRoomBack);
  MakeText(*panel, "Title", "PICK A CHEST", 120, Vec2(0.5f, 0.855f), Vec2(0.0f), Vec2(1000, 140), palette::kWhite);
  MakeText(*panel, "Hint", "Each key opens one chest", 54, Vec2(0.5f, 0.8f), Vec2(0.0f), Vec2(1000, 70), kSoftText);

  GameObject* grid = MakeElement(*panel, "Chests", Vec2(0.5f, 0.52f), Vec2(0.0f), Vec2(1000, 900));
  // Added in index order, so chests[i] is the chest whose click passes i.
  for (int i = 0; i < kChestCount; ++i) room->chests.push_back(MakeChest(*grid, i, roomRef));
  room->bestPrizeCount = 1;

  // Wide enough for the count of keys beyond the three icons, at the right end.
  GameObject* keys = MakeElement(*panel, "Keys", Vec2(0.5f, 0.17f), Vec2(0.0f), Vec2(820, 180));
  keys->AddComponent<engine::CanvasGroup>();
  for (int i = 0; i < 3; ++i) room->keys.push_back(MakeKey(*keys, i));
  room->keysContainer = keys;
  // Centred at 345 and 130 wide, it runs from 280 to 410: just clear of the third key, which ends
  // at 275, and exactly to the container's right edge.
  room->extraKeysText = MakeText(*keys, "Extra Keys", "+0", 84, Vec2(0.5f), Vec2(345, 0), Vec2(130, 120), palette::kAccent);
  room->extraKeysText->GetGameObject().SetActive(false);

  engine::Text* price = nullptr;
  room->additionalKeyButton = MakeFreshKeysOffer(*panel, roomRef, &price);
  room->keyPriceText = price;
  room->keyPrice = kFreshKeysPrice;
  engine::Button* noThanks = MakeButton(*panel, "No Thanks Button", "NO THANKS", palette::kWhite, Vec2(0.5f, 0.075f),
                                        Vec2(0.0f), Vec2(460, 130), [roomRef] {
                                          if (game::ChestPanel* r = roomRef.Get()) r->NoThanks();
                                        });
  // Relies on MakeButton putting an Image on the button's own object; the pointer is used
  // unchecked.
  noThanks->GetGameObject().GetComponent<engine::Image>()->sprite = rewardsprites::kGrey;
  noThanks->mainButton = true;
  noThanks->GetGameObject().SetActive(false);
  room->noThanksButton = &noThanks->GetGameObject();

  // Last, so the prize coins fly over the chests into it.
  CoinCounter counter = MakeCoinCounter(*panel, "Room Coins", Vec2(1.0f, 1.0f), Vec2(-190, -120));
  room->spreadTarget = counter.icon;
  room->coinText = counter.text;
  return panel;
}

}  // namespace content
