#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/Tone.h"

namespace engine {

// The shortest release and attack a tone gets, whatever it asks for: below this an edge clicks.
inline constexpr double kMinRelease = 0.004;
inline constexpr double kMinAttack = 0.001;

// Renders a recipe to mono signed 16-bit samples at the given rate: every tone mixed, the mix
// scaled so its loudest sample is the recipe's peak (clamped to (0, 1]). Pure and repeatable:
// the same recipe and rate give the same samples on every run. The buffer ends with the last
// tone; a recipe without tones, or a rate below 1, gives an empty one.
std::vector<int16_t> RenderTones(const SoundRecipe& recipe, int sampleRate);

}  // namespace engine
