/*
 * Maps sounds to their names and back through one table indexed by the enumerator's value.
 */
#include "platform/audio/Sound.h"

#include <array>

namespace engine {
namespace {

// In the order of the Sound enumerators: a name out of place would mislabel its sound both ways.
constexpr std::array<std::string_view, kSoundCount> kNames = {
    "Coin", "Hit", "Pickup", "Jump", "Land", "Win", "Lose", "Button", "ChestOpen", "Countdown", "Go",
};

}  // namespace

std::string_view SoundName(Sound sound) {
  const int i = static_cast<int>(sound);
  return i >= 0 && i < kSoundCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}

std::optional<Sound> SoundFromName(std::string_view name) {
  for (int i = 0; i < kSoundCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<Sound>(i);
  return std::nullopt;
}

}  // namespace engine
