#include "content/Palette.h"
#include "content/Skins.h"
#include "content/UiKit.h"
#include "game/skins/SkinChoice.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

GameObject* BuildSkinChooser(GameObject& parent, Vec2 anchor, Vec2 position) {
  RegisterSkinSprites();
  const std::vector<game::SkinData> skins = GameSkins();
  const Vec2 swatch(200.0f, 80.0f);
  const float gap = 30.0f;
  const float width = static_cast<float>(skins.size()) * (swatch.x + gap) - gap;
  GameObject* row = MakeElement(parent, "Skin Chooser", anchor, position, Vec2(width, swatch.y + 70.0f));
  auto* choice = row->AddComponent<game::SkinChoice>();
  choice->chipSize = swatch;
  MakeText(*row, "Skin Chooser Title", "SKIN", 44, Vec2(0.5f, 1.0f), Vec2(0.0f, -22.0f), Vec2(width, 44.0f),
           palette::kWhite);
  for (size_t i = 0; i < skins.size(); ++i) {
    const float x = -width / 2 + swatch.x / 2 + static_cast<float>(i) * (swatch.x + gap);
    // Behind the chip, a ring that sets it off from whatever lies behind the chooser and marks
    // the selected skin.
    choice->rings.emplace_back(AsOverlay(MakeImage(*row, "Skin " + skins[i].skinName + " Ring", sprites::kPill,
                                                   palette::kWhite, Vec2(0.5f, 0.0f), Vec2(x, swatch.y / 2), swatch)));
    GameObject* button = MakeElement(*row, "Skin " + skins[i].skinName, Vec2(0.5f, 0.0f), Vec2(x, swatch.y / 2), swatch);
    button->AddComponent<engine::Image>(skins[i].playButton);
    const int index = static_cast<int>(i);
    // The manager of the scene at the moment of the tap: the chooser holds no reference to it.
    button->AddComponent<engine::Button>()->AddClickAction([index] { game::SkinChoice::Pick(index); });
    MakeText(*button, "Skin " + skins[i].skinName + " Label", skins[i].skinName, 34, Vec2(0.5f), Vec2(0.0f), swatch,
             skins[i].playButtonColor);
  }
  return row;
}

}  // namespace content
