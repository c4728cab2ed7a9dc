/*
 * Runs particle effects for a counted number of frames and checks what the system holds and what
 * its renderer receives. Spawn() builds the object from a template so that the settings are in
 * place when the effect is enabled, and Frames() then advances fixed steps of 1/60 s, which lets
 * ages and counts be worked out by hand. The tests cover emission, motion, stopping, cleanup and
 * the separation from the game's random numbers.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/fx/ParticleRenderer.h"
#include "platform/fx/ParticleSystem.h"

using namespace engine;

namespace {

// An effect object with a renderer, frames of 1/60 s.
struct EffectFixture {
  // DrawsOnlyFromTheVisualStream builds its own generator from the same seed, so the two numbers
  // must stay equal.
  Engine engine{7};
  Scene& scene = engine.ReplaceScene("fx", 0);

  // Builds the effect under construction so its settings are in place when it is enabled, as
  // a template would set them.
  GameObject* Spawn(const std::function<void(ParticleSystem&)>& settings, Vec3 at = Vec3(0.0f)) {
    // The settings are captured by value, so the template's function keeps its own copy of the
    // callable.
    Template t{"Effect", [settings](GameObject& root) {
                 root.AddComponent<ParticleRenderer>();
                 settings(*root.AddComponent<ParticleSystem>());
               }};
    return scene.Instantiate(t, at, kIdentityRotation);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
};

}  // namespace

TEST(ParticleSystemTest, BurstFillsTheRendererAndFadesOverItsLife) {
  EffectFixture f;
  GameObject* o = f.Spawn([](ParticleSystem& s) {
    s.burstCount = 12;
    s.lifetime = 1.0f;
    s.speedMin = s.speedMax = 0.0f;
    s.sizeStart = 0.4f;
    s.sizeEnd = 0.0f;
    s.colorStart = Vec4(1, 0, 0, 1);
    s.colorEnd = Vec4(0, 0, 1, 0);
  }, Vec3(2, 3, 4));
  auto* renderer = o->GetComponent<ParticleRenderer>();
  f.Frames(1);
  ASSERT_EQ(renderer->Particles().size(), 12u) << "the burst is out in the frame it was spawned";
  EXPECT_EQ(renderer->Particles()[0].position, Vec3(2, 3, 4));
  f.Frames(30);  // half a second of age
  ASSERT_EQ(renderer->Particles().size(), 12u);
  // The burst had age 0 in its first frame, so it is now 30/60 = 0.5 of its life: the size is
  // halfway from 0.4 to 0, and red, blue and alpha are halfway between start and end.
  const Billboard& b = renderer->Particles()[0];
  EXPECT_NEAR(b.size, 0.2f, 1e-3f);
  EXPECT_NEAR(b.color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(b.color.b, 0.5f, 1e-3f);
  EXPECT_NEAR(b.color.a, 0.5f, 1e-3f);
  // 61 frames of age in total, one more than the lifetime of 60, so rounding in the summed steps
  // cannot decide the result.
  f.Frames(31);
  EXPECT_TRUE(renderer->Particles().empty()) << "particles go when their lifetime is over";
  EXPECT_FALSE(o->GetComponent<ParticleSystem>()->IsAlive());
  EXPECT_FALSE(o->IsMarkedForDestroy()) << "nobody asked for the object to go";
}

TEST(ParticleSystemTest, RateEmitsOverTheCycleAndLoopingGoesOn) {
  for (bool loop : {false, true}) {
    EffectFixture f;
    GameObject* o = f.Spawn([loop](ParticleSystem& s) {
      s.rate = 30.0f;
      s.duration = 1.0f;
      // Longer than the whole test, so nothing expires and the count equals the number emitted.
      s.lifetime = 10.0f;
      s.loop = loop;
    });
    auto* system = o->GetComponent<ParticleSystem>();
    f.Frames(60);
    EXPECT_EQ(system->ParticleCount(), 30u) << "loop " << loop;
    f.Frames(30);
    EXPECT_EQ(system->IsPlaying(), loop);
    // 90 frames are 1.5 s. Looping gives 30 * 1.5 = 45, while a single cycle ends after its 1 s
    // with 30.
    EXPECT_EQ(system->ParticleCount(), loop ? 45u : 30u);
  }
}

TEST(ParticleSystemTest, SpeedAndGravityMoveParticlesInWorldSpace) {
  EffectFixture f;
  GameObject* o = f.Spawn([](ParticleSystem& s) {
    s.burstCount = 1;
    s.lifetime = 5.0f;
    s.speedMin = s.speedMax = 6.0f;
    s.direction = Vec3(0, 0, 1);  // the object's forward
    s.gravity = 10.0f;
  });
  // Turned before the first frame, in which the burst goes out, so the particle leaves along the
  // new forward direction.
  o->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));  // forward is +X
  f.Frames(1);
  o->GetTransform().SetPosition(Vec3(0, 0, 50));  // moving the emitter does not drag its particles
  // The first frame only gives birth to the particle, so 59 steps of flight remain: 6 * 59/60 =
  // 5.9 along X. Had it been dragged along, z would show the 50.
  f.Frames(59);
  const Vec3 p = o->GetComponent<ParticleSystem>()->Particles()[0].position;
  // One second of flight: 6 units along +X, about 5 units of fall (stepped per frame).
  EXPECT_NEAR(p.x, 6.0f * 59.0f / 60.0f, 1e-3f);
  EXPECT_NEAR(p.y, -5.0f, 0.2f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

TEST(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOut) {
  EffectFixture f;
  GameObject* o = f.Spawn([](ParticleSystem& s) {
    s.rate = 60.0f;
    s.loop = true;
    s.lifetime = 0.5f;
  });
  auto* system = o->GetComponent<ParticleSystem>();
  f.Frames(30);
  ASSERT_TRUE(system->IsPlaying());
  const size_t out = system->ParticleCount();
  EXPECT_GT(out, 0u);
  system->Stop();
  EXPECT_FALSE(system->IsPlaying());
  f.Frames(1);
  EXPECT_LE(system->ParticleCount(), out) << "no new particles after Stop";
  EXPECT_TRUE(system->IsAlive());
  // With the frame before, 31 frames have passed since Stop(), or about 0.52 s. That outlasts the
  // 0.5 s lifetime of even the youngest particle.
  f.Frames(30);
  EXPECT_FALSE(system->IsAlive());
  system->Play();
  f.Frames(2);
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_GT(system->ParticleCount(), 0u) << "Play starts it again";
}

TEST(ParticleSystemTest, FinishedOneShotDestroysItsObjectOnlyWhenAsked) {
  struct Case {
    bool destroyWhenFinished;
    bool playOnEnable;
    bool destroyed;
  };
  // The third case never starts playing: having no particles is not the same as having finished,
  // so the object must stay even though destruction was asked for.
  for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    EffectFixture f;
    GameObject* o = f.Spawn([c](ParticleSystem& s) {
      s.burstCount = 5;
      s.lifetime = 0.5f;
      s.duration = 0.2f;
      s.destroyWhenFinished = c.destroyWhenFinished;
      s.playOnEnable = c.playOnEnable;
    });
    // The reference turns false once the object is destroyed, so it can be tested where the raw
    // pointer could no longer be used.
    Ref<GameObject> ref(o);
    // 20 frames are 0.33 s, past the duration of 0.2 s but within the particle lifetime of 0.5 s.
    // After 40 frames, 0.67 s, both are over.
    f.Frames(20);
    EXPECT_TRUE(ref) << "still alive while particles are out";
    f.Frames(20);
    EXPECT_EQ(!ref, c.destroyed) << "destroyWhenFinished " << c.destroyWhenFinished << " playOnEnable "
                                 << c.playOnEnable;
  }
}

TEST(ParticleSystemTest, DrawsOnlyFromTheVisualStream) {
  EffectFixture f;
  f.Spawn([](ParticleSystem& s) {
    s.burstCount = 50;
    // Spread and a speed range make the burst need random numbers. Without them the test would
    // pass whatever stream was used.
    s.spread = 1.0f;
    s.speedMin = 1.0f;
    s.speedMax = 3.0f;
  });
  f.Frames(3);
  Random fresh(7);
  // Even one number drawn from the game's generator would put it ahead of the unused one and the
  // values would differ.
  EXPECT_EQ(f.engine.GameRandom().NextU32(), fresh.NextU32()) << "effects never change a race";
}

TEST(ParticleSystemTest, BurstRespectsTheParticleCap) {
  EffectFixture f;
  GameObject* o = f.Spawn([](ParticleSystem& s) {
    s.burstCount = 100;
    s.maxParticles = 8;
  });
  f.Frames(1);
  // The burst is cut to the cap, not refused: 8 of the 100 particles come out.
  EXPECT_EQ(o->GetComponent<ParticleSystem>()->ParticleCount(), 8u);
}
