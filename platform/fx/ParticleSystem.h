#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

// A particle effect: emits particles from its object's position, moves them in world space and
// hands the live ones to the ParticleRenderer on the same object as billboards. It is updated in
// the after-frame services with the scaled frame delta; every draw it makes comes from the
// engine's visual random stream, so an effect never changes a race.
//
// One cycle lasts `duration` seconds: it emits `burstCount` particles as it starts and `rate`
// per second while it runs, then either starts again (`loop`) or ends. Stop() ends emission at
// once and lets the particles already out live their lifetime. An effect that has ended and has
// no particle left is finished; with `destroyWhenFinished` it then destroys its own object, so a
// spawned one-shot burst cleans up after itself.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
  };

  float duration = 1.0f;
  bool loop = false;
  // Play() whenever the component is enabled (a spawned copy plays at once).
  bool playOnEnable = true;
  int burstCount = 0;
  float rate = 0.0f;  // particles per second
  float lifetime = 1.0f;
  float speedMin = 1.0f;
  float speedMax = 1.0f;
  // The emission direction in the object's space; `spread` adds a random direction of that
  // length before normalising, so 0 shoots straight along it and a zero direction with any
  // spread shoots every way.
  Vec3 direction{0.0f, 1.0f, 0.0f};
  float spread = 0.0f;
  float sizeStart = 0.2f;
  float sizeEnd = 0.2f;
  Vec4 colorStart{1.0f};
  Vec4 colorEnd{1.0f};
  float gravity = 0.0f;  // downward acceleration in units/s²
  int maxParticles = 256;
  bool destroyWhenFinished = false;

  // Starts a fresh cycle (the particles already out live on).
  void Play();
  // Ends emission; the particles already out live on.
  void Stop();
  // Stop() and drop every particle.
  void Clear();
  bool IsPlaying() const { return playing_; }
  // Playing, or particles still out.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }

  // One update of `delta` seconds: age and move, emit, refresh the renderer's billboards, and
  // destroy the object when a finished effect asks for it.
  void Simulate(float delta);

  void Created() override;
  void Enabled() override;
  void Destroyed() override;

 private:
  void Emit(int count);
  void WriteBillboards() const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool played_ = false;  // Play() has run: only then can the effect be finished
  bool burstDue_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;  // fractional particles owed by the rate
};

}  // namespace engine
