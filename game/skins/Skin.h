#pragma once
#include "game/skins/SkinTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Notification.h"

namespace game {

// Makes a UI element follow the selected skin: an image takes one of its sprites at the
// sprite's native size, a text its colour. It listens from its creation to its destruction, so
// an element on a hidden panel follows a change too, and applies the skin once on its first
// frame, whatever the order in which it and the manager started.
class Skin : public engine::Component {
 public:
  UIType uiType = UIType::Sprite;
  SpriteType spriteType = SpriteType::PlayButton;
  ColorType colorType = ColorType::PlayButton;

  Skin() = default;
  Skin(UIType ui, SpriteType sprite, ColorType color = ColorType::PlayButton)
      : uiType(ui), spriteType(sprite), colorType(color) {}

  void OnChange();
  void ChangeSprite();
  void ChangeTextColor();

  void Created() override;
  void FirstFrame() override;
  void Destroyed() override;

 private:
  engine::Notification<>::Key handler_ = 0;
  bool warned_ = false;
};

}  // namespace game
