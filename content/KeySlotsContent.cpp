#include "content/KeySlotsContent.h"

#include <string>

#include "content/Palette.h"
#include "content/RewardKit.h"
#include "content/UiKit.h"
#include "game/progress/StoreKeys.h"
#include "game/rewards/KeySlots.h"
#include "platform/ui/Image.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kEmptyPlate{1.0f, 1.0f, 1.0f, 0.22f};  // reads on the row's dark plate
constexpr float kSlotSize = 120.0f;
constexpr float kSlotGap = 160.0f;

// A slot: a plate, and over it the key (its first child), hidden until the slot is filled.
GameObject* MakeSlot(GameObject& row, int index) {
  const float x = (static_cast<float>(index) - (game::kKeysPerSet - 1) * 0.5f) * kSlotGap;
  engine::Image* plate = MakeImage(row, "Key Slot " + std::to_string(index), sprites::kCircle, kEmptyPlate,
                                   Vec2(0.5f, 0.0f), Vec2(x, kSlotSize * 0.5f), Vec2(kSlotSize, kSlotSize));
  GameObject& slot = plate->GetGameObject();
  GameObject* key = MakeElement(slot, "Key", Vec2(0.5f), Vec2(0.0f), Vec2(kSlotSize, kSlotSize));
  // The pieces hang from the shaft, so the icon is one element and its parts.
  GameObject& shaft =
      MakeImage(*key, "Key Shaft", rewardsprites::kGold, palette::kWhite, Vec2(0.5f), Vec2(22, 0), Vec2(70, 22))
          ->GetGameObject();
  MakeImage(shaft, "Key Tooth", rewardsprites::kGold, palette::kWhite, Vec2(0.5f), Vec2(28, -18), Vec2(18, 34));
  MakeImage(shaft, "Key Ring", rewardsprites::kKeyRing, palette::kWhite, Vec2(0.5f), Vec2(-50, 0), Vec2(64, 64));
  key->SetActive(false);
  return &slot;
}

}  // namespace

game::KeySlots* MakeKeySlots(GameObject& parent, Vec2 anchor, Vec2 position) {
  RegisterRewardSprites();
  GameObject* row = MakeElement(parent, "Key Slots", anchor, position, Vec2(600, 200));
  // The row carries its own plate, so the slots read over a busy race behind the home screen.
  row->AddComponent<engine::Image>(sprites::kPill, palette::kShade);
  auto* slots = row->AddComponent<game::KeySlots>();
  slots->caption = MakeText(*row, "Key Caption", game::KeySlots::CaptionText(0), 50, Vec2(0.5f, 1.0f),
                            Vec2(0, -30), Vec2(600, 60), palette::kWhite);
  for (int i = 0; i < game::kKeysPerSet; ++i) slots->slots.push_back(MakeSlot(*row, i));
  return slots;
}

}  // namespace content
