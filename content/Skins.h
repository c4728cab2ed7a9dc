#pragma once
// The interface skins: the looks of the play button, its label and the coin icon, the skin
// manager that holds them, and the chooser that lets the player pick one.
#include <vector>

#include "game/skins/SkinData.h"
#include "game/skins/SkinTypes.h"
#include "platform/math/Math.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine
namespace game {
class SkinManager;
}

namespace content {

// Sizes the skinned sprites have: an image following a skin takes its sprite's size.
inline constexpr engine::Vec2 kSkinPlayButtonSize{560.0f, 190.0f};
inline constexpr engine::Vec2 kSkinCoinSize{70.0f, 70.0f};

// The skins, first the one every start begins with.
std::vector<game::SkinData> GameSkins();
// Registers the skins' sprites (their looks and sizes); safe to call again.
void RegisterSkinSprites();
// The scene's skin manager, on an object of its own, holding GameSkins().
game::SkinManager* AddSkinManager(engine::Scene& scene);

// Makes an image show the selected skin's sprite. Its colour becomes white, so the sprite shows
// in its own colours.
void FollowSkin(engine::Image& image, game::SpriteType sprite);
// Makes a text take the selected skin's play-button text colour.
void FollowSkin(engine::Text& text);

// A row of swatches, one per skin, each showing that skin's play button: a tap picks the skin.
// Pinned at `anchor` of the parent, offset by `position` (reference pixels).
engine::GameObject* BuildSkinChooser(engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 position);

}  // namespace content
