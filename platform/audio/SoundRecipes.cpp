#include "platform/audio/SoundRecipes.h"

#include "platform/audio/ToneSynth.h"

namespace engine {
namespace {

// Notes of the fanfares and chimes, in Hz.
constexpr double kC5 = 523.25, kE5 = 659.26, kG5 = 783.99, kB5 = 987.77;
constexpr double kC6 = 1046.50, kE6 = 1318.51, kG6 = 1567.98, kC7 = 2093.00, kE7 = 2637.02;
constexpr double kG4 = 392.00, kFs4 = 369.99, kF4 = 349.23, kA5 = 880.0, kA6 = 1760.0;

// The loudest effects sit well under full scale: several play at once (a line of coins, a hit
// while landing), and the mixer clips their sum.

SoundRecipe Coin() {
  // Two bright notes, the second ringing out: the classic "ka-ching" in miniature.
  return {{
              {.wave = Wave::Square, .start = 0.0, .duration = 0.065, .fromHz = kB5, .toHz = kB5, .volume = 0.8,
               .decayPower = 0.0, .release = 0.008},
              {.wave = Wave::Square, .start = 0.06, .duration = 0.28, .fromHz = kE6, .toHz = kE6, .volume = 0.8,
               .decayPower = 1.6},
          },
          0.40};
}

SoundRecipe Hit() {
  // A body blow: a sine dropping fast under a short burst of dull noise.
  return {{
              {.wave = Wave::Sine, .duration = 0.24, .fromHz = 170.0, .toHz = 45.0, .volume = 1.0, .attack = 0.002,
               .decayPower = 1.5},
              {.wave = Wave::Noise, .duration = 0.09, .fromHz = 1200.0, .toHz = 250.0, .volume = 2.5, .attack = 0.001,
               .decayPower = 2.0, .seed = 0x1badb002u},
          },
          0.70};
}

SoundRecipe Pickup() {
  // Three quick rising steps, each gliding up: something gained.
  return {{
              {.wave = Wave::Triangle, .start = 0.0, .duration = 0.07, .fromHz = kE5, .toHz = kG5, .decayPower = 0.5},
              {.wave = Wave::Triangle, .start = 0.06, .duration = 0.07, .fromHz = kG5, .toHz = kC6, .decayPower = 0.5},
              {.wave = Wave::Triangle, .start = 0.12, .duration = 0.14, .fromHz = kC6, .toHz = kE6, .decayPower = 1.2},
              {.wave = Wave::Sine, .start = 0.12, .duration = 0.14, .fromHz = 2 * kC6, .toHz = 2 * kE6, .volume = 0.25,
               .decayPower = 1.5},
          },
          0.45};
}

SoundRecipe Jump() {
  // One upward sweep, soft-edged so it does not tire at every ramp.
  return {{
              {.wave = Wave::Square, .duration = 0.17, .fromHz = 240.0, .toHz = 640.0, .volume = 0.7, .attack = 0.004,
               .decayPower = 0.8, .release = 0.03},
          },
          0.32};
}

SoundRecipe Land() {
  // A soft low bump: quieter and shorter than a hit, so the two never get confused.
  return {{
              {.wave = Wave::Sine, .duration = 0.12, .fromHz = 130.0, .toHz = 65.0, .volume = 1.0, .attack = 0.003,
               .decayPower = 2.0},
              {.wave = Wave::Noise, .duration = 0.05, .fromHz = 500.0, .toHz = 300.0, .volume = 1.2, .attack = 0.002,
               .decayPower = 2.0, .seed = 0x51ed270bu},
          },
          0.30};
}

SoundRecipe Win() {
  // A rising arpeggio to a held top note, with the octave below for body.
  return {{
              {.wave = Wave::Square, .start = 0.00, .duration = 0.13, .fromHz = kC5, .toHz = kC5, .volume = 0.6,
               .decayPower = 0.3},
              {.wave = Wave::Square, .start = 0.12, .duration = 0.13, .fromHz = kE5, .toHz = kE5, .volume = 0.6,
               .decayPower = 0.3},
              {.wave = Wave::Square, .start = 0.24, .duration = 0.13, .fromHz = kG5, .toHz = kG5, .volume = 0.6,
               .decayPower = 0.3},
              {.wave = Wave::Square, .start = 0.36, .duration = 0.60, .fromHz = kC6, .toHz = kC6, .volume = 0.6,
               .attack = 0.005, .decayPower = 0.7, .release = 0.15},
              {.wave = Wave::Triangle, .start = 0.36, .duration = 0.60, .fromHz = kC5, .toHz = kC5, .volume = 0.6,
               .attack = 0.005, .decayPower = 0.7, .release = 0.15},
          },
          0.45};
}

SoundRecipe Lose() {
  // "Wah, wah, waaah": two small steps down, then a long slide.
  return {{
              {.wave = Wave::Triangle, .start = 0.00, .duration = 0.26, .fromHz = kG4, .toHz = kFs4, .decayPower = 0.4},
              {.wave = Wave::Triangle, .start = 0.25, .duration = 0.26, .fromHz = kFs4, .toHz = kF4, .decayPower = 0.4},
              {.wave = Wave::Triangle, .start = 0.50, .duration = 0.65, .fromHz = kF4, .toHz = kF4 / 2, .decayPower = 0.8,
               .release = 0.15},
              {.wave = Wave::Square, .start = 0.50, .duration = 0.65, .fromHz = kF4, .toHz = kF4 / 2, .volume = 0.3,
               .decayPower = 1.2, .release = 0.15},
          },
          0.42};
}

SoundRecipe Button() {
  // A short tick: heard under a finger, never louder than the game.
  return {{
              {.wave = Wave::Sine, .duration = 0.035, .fromHz = 1500.0, .toHz = 900.0, .volume = 1.0, .attack = 0.001,
               .decayPower = 2.0, .release = 0.005},
              {.wave = Wave::Noise, .duration = 0.012, .fromHz = 5000.0, .toHz = 3000.0, .volume = 0.6,
               .attack = 0.001, .decayPower = 1.5, .release = 0.004, .seed = 0x0b0770a5u},
          },
          0.30};
}

SoundRecipe ChestOpen() {
  // A low lid thump, then a shimmer: a chime climbing over a breath of bright noise.
  SoundRecipe r{{
                    {.wave = Wave::Sine, .duration = 0.09, .fromHz = 220.0, .toHz = 110.0, .volume = 0.6,
                     .decayPower = 1.5},
                    {.wave = Wave::Noise, .start = 0.04, .duration = 0.55, .fromHz = 7000.0, .toHz = 2500.0,
                     .volume = 0.5, .attack = 0.08, .decayPower = 1.0, .release = 0.1, .seed = 0xc4e57u},
                },
                0.45};
  const double chime[] = {kC6, kE6, kG6, kC7, kE7};
  double at = 0.05;
  for (double hz : chime) {
    r.tones.push_back({.wave = Wave::Sine, .start = at, .duration = 0.35, .fromHz = hz, .toHz = hz, .volume = 0.45,
                       .attack = 0.002, .decayPower = 1.6});
    at += 0.06;
  }
  return r;
}

SoundRecipe Countdown() {
  // A plain beep, one per second before the start.
  return {{
              {.wave = Wave::Sine, .duration = 0.16, .fromHz = kA5, .toHz = kA5, .volume = 1.0, .decayPower = 0.4,
               .release = 0.03},
              {.wave = Wave::Square, .duration = 0.16, .fromHz = kA5, .toHz = kA5, .volume = 0.25, .decayPower = 0.8,
               .release = 0.03},
          },
          0.38};
}

SoundRecipe Go() {
  // The countdown's beep an octave up and longer: unmistakably the start.
  return {{
              {.wave = Wave::Sine, .duration = 0.42, .fromHz = kA6, .toHz = kA6, .volume = 1.0, .decayPower = 1.0,
               .release = 0.05},
              {.wave = Wave::Square, .duration = 0.42, .fromHz = kA5, .toHz = kA5, .volume = 0.35, .decayPower = 1.2,
               .release = 0.05},
          },
          0.45};
}

}  // namespace

SoundRecipe RecipeFor(Sound sound) {
  switch (sound) {
    case Sound::Coin: return Coin();
    case Sound::Hit: return Hit();
    case Sound::Pickup: return Pickup();
    case Sound::Jump: return Jump();
    case Sound::Land: return Land();
    case Sound::Win: return Win();
    case Sound::Lose: return Lose();
    case Sound::Button: return Button();
    case Sound::ChestOpen: return ChestOpen();
    case Sound::Countdown: return Countdown();
    case Sound::Go: return Go();
  }
  return {};
}

std::vector<int16_t> SynthesiseSound(Sound sound, int sampleRate) { return RenderTones(RecipeFor(sound), sampleRate); }

}  // namespace engine
