#pragma once
#include <cstdint>

namespace game {

// What a skinned element is.
enum class UIType : int32_t { Sprite = 0, Text = 1 };
// Which of the skin's sprites an image shows.
enum class SpriteType : int32_t { PlayButton = 0, Coin = 1 };
// Which of the skin's colours a text takes.
enum class ColorType : int32_t { PlayButton = 0 };

}  // namespace game
