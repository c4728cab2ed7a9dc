/*
 * Keeps one UI element in step with the selected skin. The first frame and each raise of the
 * manager's notification lead to OnChange, which takes the image or the text path. That path reads
 * the selection afresh and writes it into the component on the same object; with no manager or no
 * skins the element stays as it was.
 */
#include "game/skins/Skin.h"

#include "game/skins/SkinManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void Skin::Created() { handler_ = SkinManager::OnChange.Subscribe(this, [this] { OnChange(); }); }

void Skin::FirstFrame() { OnChange(); }

void Skin::Destroyed() {
  if (!handler_) return;
  // The notification is static and outlives this object, while the handler captures this.
  SkinManager::OnChange.Unsubscribe(handler_);
  handler_ = 0;
}

void Skin::OnChange() {
  if (uiType == UIType::Text)
    ChangeTextColor();
  else if (uiType == UIType::Sprite)
    ChangeSprite();
}

void Skin::ChangeSprite() {
  SkinManager* manager = SkinManager::Instance();
  const SkinData* skin = manager ? manager->SelectedSkin() : nullptr;
  if (!skin) return;
  engine::Image* image = GetComponent<engine::Image>();
  if (!image) {
    if (!warned_) engine::LogWarning("skinned element '{}' has no image", GetGameObject().Name());
    warned_ = true;
    return;
  }
  if (spriteType == SpriteType::PlayButton)
    image->sprite = skin->playButton;
  else if (spriteType == SpriteType::Coin)
    image->sprite = skin->coin;
  // Comes after the assignment because the size is taken from the sprite now set.
  image->SetNativeSize();
}

void Skin::ChangeTextColor() {
  SkinManager* manager = SkinManager::Instance();
  const SkinData* skin = manager ? manager->SelectedSkin() : nullptr;
  if (!skin) return;
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) {
    if (!warned_) engine::LogWarning("skinned element '{}' has no text", GetGameObject().Name());
    warned_ = true;
    return;
  }
  if (colorType == ColorType::PlayButton) text->color = skin->playButtonColor;
}

}  // namespace game
