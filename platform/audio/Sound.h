#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The game's sound effects. Each one is synthesised when the audio device opens (see
// SoundRecipes), so the game ships no sound files.
enum class Sound {
  Coin,       // a coin collected
  Hit,        // an obstacle takes a body part
  Pickup,     // a body part comes back
  Jump,       // off a ramp
  Land,       // back on the road
  Win,        // level complete
  Lose,       // game over
  Button,     // a button tapped
  ChestOpen,  // a chest opens in the chest room
  Countdown,  // "3", "2", "1" before the start
  Go,         // the start
};

inline constexpr int kSoundCount = static_cast<int>(Sound::Go) + 1;

// "Coin", "ChestOpen", ...: the enumerator's own name.
std::string_view SoundName(Sound sound);
// The sound with that name, for content that names its sounds; none for an unknown name.
std::optional<Sound> SoundFromName(std::string_view name);

}  // namespace engine
