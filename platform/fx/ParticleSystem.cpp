/*
 * Drives one effect from its component callbacks and a per-frame Simulate. Created enters the
 * effect in the scene's list and Destroyed takes it out. Play, Stop and Clear set the cycle state,
 * which Simulate then acts on: it ages and moves particles, emits new ones and rewrites the
 * renderer's billboards from particles_.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/fx/ParticleRenderer.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/fx/ParticleSystemList.h"

namespace engine {

void ParticleSystem::Created() {
  // The update is a frame-loop service; the first effect makes sure it runs.
  GetScene().GetEngine().Service<ParticleSimulation>();
  GetScene().Extension<ParticleSystemList>().Add(this);
}

void ParticleSystem::Enabled() {
  if (playOnEnable) Play();
}

void ParticleSystem::Destroyed() { GetScene().Extension<ParticleSystemList>().Remove(this); }

void ParticleSystem::Play() {
  playing_ = true;
  played_ = true;
  // The burst is only marked here; the next Simulate emits it.
  burstDue_ = true;
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
}

void ParticleSystem::Stop() {
  playing_ = false;
  burstDue_ = false;
}

void ParticleSystem::Clear() {
  Stop();
  particles_.clear();
  WriteBillboards();
}

void ParticleSystem::Simulate(float delta) {
  delta = std::max(delta, 0.0f);
  const float life = lifetime;
  std::erase_if(particles_, [delta, life](Particle& p) {
    p.age += delta;
    return p.age >= life;
  });
  const Vec3 fall(0.0f, -gravity * delta, 0.0f);
  for (Particle& p : particles_) {
    // Velocity changes before position uses it. Emission comes later, so new particles are first
    // drawn at the origin with age 0.
    p.velocity += fall;
    p.position += p.velocity * delta;
  }

  // Emission, cycle by cycle: a long frame may finish one cycle and start the next.
  float left = delta;
  while (playing_) {
    if (burstDue_) {
      burstDue_ = false;
      Emit(burstCount);
    }
    if (duration <= 0.0f) {
      // A cycle of no length is its burst alone: once, or once a frame when looping.
      if (loop) burstDue_ = true;
      else playing_ = false;
      // Without this break a looping effect would spin forever, since no time is used up.
      break;
    }
    // With duration 1, cycleTime_ 0.9 and a delta of 0.25, this pass takes 0.1 and leaves 0.15 for
    // the next cycle.
    const float inCycle = std::min(left, duration - cycleTime_);
    emitDebt_ += rate * inCycle;
    // Only whole particles are emitted and the fraction carries over: rate 10 over 0.25 s owes
    // 2.5, so 2 go out and 0.5 stays.
    const int owed = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(owed);
    Emit(owed);
    cycleTime_ += inCycle;
    left -= inCycle;
    if (cycleTime_ < duration) break;
    if (!loop) {
      playing_ = false;
      break;
    }
    cycleTime_ = 0.0f;
    burstDue_ = true;
    if (left <= 0.0f) break;
  }

  WriteBillboards();
  if (destroyWhenFinished && played_ && !IsAlive()) GetScene().Destroy(&GetGameObject());
}

void ParticleSystem::Emit(int count) {
  // The room left is negative if maxParticles was lowered below the live count; the check below
  // then emits nothing.
  count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
  if (count <= 0) return;
  Random& random = GetScene().GetEngine().VisualRandom();
  const Transform& t = GetTransform();
  const Vec3 origin = t.Position();
  const Vec3 aim = t.TransformDirection(direction);
  for (int i = 0; i < count; ++i) {
    Vec3 dir = aim;
    if (spread > 0.0f) dir += random.InsideUnitSphere() * spread;
    dir = SafeNormalize(dir);
    if (dir == Vec3(0.0f)) dir = t.Up();
    const float speed = random.Range(speedMin, speedMax);
    particles_.push_back({origin, dir * speed, 0.0f});
  }
}

void ParticleSystem::WriteBillboards() const {
  ParticleRenderer* renderer = GetComponent<ParticleRenderer>();
  if (!renderer) return;
  std::vector<Billboard>& out = renderer->Particles();
  out.clear();
  for (const Particle& p : particles_) {
    // A lifetime of zero or less takes the end look instead of dividing by it.
    const float k = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    out.push_back({p.position, sizeStart + (sizeEnd - sizeStart) * k, colorStart + (colorEnd - colorStart) * k});
  }
}

}  // namespace engine
