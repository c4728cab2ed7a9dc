/*
 * Keeps the skins' looks in one table and derives everything else from it. GameSkins turns each
 * row into the data the manager and the chooser use, while RegisterSkinSprites gives the sprites
 * named there their style and size. Both build the names through SpriteName, which is what ties a
 * skin to its sprites. FollowSkin attaches the component that makes an image or a text take part.
 */
#include "content/Skins.h"

#include "game/skins/Skin.h"
#include "game/skins/SkinChoice.h"
#include "game/skins/SkinManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fx/SpriteStyles.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"

namespace content {

using engine::SpriteShape;
using engine::SpriteStyle;
using engine::Vec4;

namespace {

struct SkinLook {
  const char* name;
  Vec4 button;
  Vec4 buttonText;
  SpriteShape coinShape;
  Vec4 coin;
  const char* coinGlyph;
};

// The order matters: the chooser passes a skin's position here to SkinChoice::Pick, so Candy is 1,
// and the first row is the starting skin.
const SkinLook kLooks[] = {
    {"Classic", Vec4(0.20f, 0.78f, 0.35f, 1.0f), Vec4(1.0f, 1.0f, 1.0f, 1.0f), SpriteShape::Circle,
     Vec4(1.0f, 0.62f, 0.10f, 1.0f), "$"},
    {"Candy", Vec4(1.0f, 0.45f, 0.70f, 1.0f), Vec4(0.32f, 0.05f, 0.22f, 1.0f), SpriteShape::Star,
     Vec4(1.0f, 0.85f, 0.30f, 1.0f), ""},
    {"Night", Vec4(0.16f, 0.20f, 0.45f, 1.0f), Vec4(1.0f, 0.86f, 0.25f, 1.0f), SpriteShape::Diamond,
     Vec4(0.35f, 0.90f, 1.0f, 1.0f), ""},
};

// For example, "Candy" and "coin" give "skin/Candy/coin". Two skins with the same name would share
// their sprites.
std::string SpriteName(const char* skin, const char* part) { return std::string("skin/") + skin + "/" + part; }

}  // namespace

std::vector<game::SkinData> GameSkins() {
  std::vector<game::SkinData> skins;
  for (const SkinLook& look : kLooks)
    skins.push_back({look.name, SpriteName(look.name, "play"), SpriteName(look.name, "replay"),
                     SpriteName(look.name, "coin"), look.buttonText});
  return skins;
}

void RegisterSkinSprites() {
  engine::SpriteStyles& styles = engine::SpriteStyles::Get();
  engine::SpriteCatalog& sizes = engine::SpriteCatalog::Get();
  for (const SkinLook& look : kLooks) {
    SpriteStyle button;
    button.shape = SpriteShape::Pill;
    button.color = look.button;
    button.shine = 0.35f;
    button.shadow = 0.5f;
    // Play and replay share one style and size but have names of their own, so each can be given
    // its own look later.
    for (const char* part : {"play", "replay"}) {
      styles.Register(SpriteName(look.name, part), button);
      sizes.Register(SpriteName(look.name, part), kSkinPlayButtonSize);
    }
    SpriteStyle coin;
    coin.shape = look.coinShape;
    coin.color = look.coin;
    coin.outlineWidth = 0.08f;
    coin.outlineColor = Vec4(0.0f, 0.0f, 0.0f, 0.25f);
    coin.glyph = look.coinGlyph;
    coin.glyphColor = Vec4(1.0f, 1.0f, 1.0f, 0.9f);
    styles.Register(SpriteName(look.name, "coin"), coin);
    sizes.Register(SpriteName(look.name, "coin"), kSkinCoinSize);
  }
}

game::SkinManager* AddSkinManager(engine::Scene& scene) {
  // Registered here as well as in the chooser, so a scene without a chooser still has the sprites
  // its skins name.
  RegisterSkinSprites();
  engine::GameObject* object = scene.CreateObject("SkinManager");
  auto* manager = object->AddComponent<game::SkinManager>();
  manager->skins = GameSkins();
  // Always active, whichever screen shows a chooser: the player's pick goes over the manager's
  // start at every load.
  object->AddComponent<game::SkinChoice>();
  return manager;
}

void FollowSkin(engine::Image& image, game::SpriteType sprite) {
  // The image's colour tints its sprite, and white leaves the sprite's own colours unchanged.
  image.color = Vec4(1.0f);
  image.GetGameObject().AddComponent<game::Skin>(game::UIType::Sprite, sprite);
}

void FollowSkin(engine::Text& text) {
  text.GetGameObject().AddComponent<game::Skin>(game::UIType::Text, game::SpriteType::PlayButton,
                                                game::ColorType::PlayButton);
}

}  // namespace content
