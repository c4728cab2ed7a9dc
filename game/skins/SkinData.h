#pragma once
#include <string>

#include "platform/math/Math.h"

namespace game {

// One interface skin, as authored: the sprites of the play and replay buttons and of the coin
// icon, and the colour of the play button's text.
struct SkinData {
  std::string skinName;
  std::string playButton;
  std::string replayButton;
  std::string coin;
  engine::Vec4 playButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace game
