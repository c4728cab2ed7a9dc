#pragma once
#include <cstdint>
#include <vector>

namespace engine {

enum class Wave {
  Sine,
  Triangle,
  Square,  // band-limited: the first few odd harmonics, so high notes do not alias into hiss
  Noise,   // white noise from a fixed seed, low-passed at the tone's frequency (0: unfiltered)
};

// One voice of a synthesised effect: a wave gliding from one frequency to another under an
// envelope. The envelope rises over `attack`, falls as (1 - progress)^decayPower over the whole
// tone (0: holds), and always ends in a linear release to silence, so no tone ends in a click.
struct Tone {
  Wave wave = Wave::Sine;
  double start = 0.0;     // seconds from the effect's start
  double duration = 0.1;  // seconds
  double fromHz = 440.0;
  double toHz = 440.0;    // the glide is exponential: equal steps in pitch
  double volume = 1.0;    // relative to the other tones of the effect
  double attack = 0.003;  // seconds
  double decayPower = 1.0;
  double release = 0.01;  // seconds, at least kMinRelease
  uint32_t seed = 1;      // noise only
};

// An effect: its tones mixed, then scaled so the loudest sample sits at `peak` of full scale.
struct SoundRecipe {
  std::vector<Tone> tones;
  double peak = 0.5;
};

}  // namespace engine
