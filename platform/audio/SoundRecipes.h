#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/audio/Tone.h"

namespace engine {

// How each effect is made: its tones and its loudness.
SoundRecipe RecipeFor(Sound sound);

// The effect as mono signed 16-bit samples at the given rate (RenderTones of its recipe).
std::vector<int16_t> SynthesiseSound(Sound sound, int sampleRate);

}  // namespace engine
