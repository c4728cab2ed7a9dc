/*
 * Routes static calls to two places: layer questions go to the engine's PhysicsSettings service,
 * gravity and casts to the active scene's world. ActiveWorld() decides for the second group: when
 * it gives nullptr, casts come back empty, Gravity() gives a default and SetGravity() does
 * nothing. The layer calls make no such check, so use them only while an engine exists.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Counters.h"
#include "platform/physics/detail/PhysicsSettings.h"

namespace engine {

PhysicsSettings& Physics::Settings() { return Engine::Get().Service<PhysicsSettings>(); }

void Physics::SetLayerCollision(int a, int b, bool collide) { Settings().SetLayerCollision(a, b, collide); }

bool Physics::LayersCollide(int a, int b) { return Settings().LayersCollide(a, b); }

uint32_t Physics::CollisionMask(int layer) { return Settings().CollisionMask(layer); }

int Physics::LayerNameToIndex(std::string_view name) { return Settings().LayerNameToIndex(name); }

std::string Physics::LayerName(int layer) { return Settings().LayerName(layer); }

void Physics::SetLayerName(int layer, std::string name) { Settings().SetLayerName(layer, std::move(name)); }

uint32_t Physics::MaskOf(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // Names on layers 3 and 5 give 8 | 32 = 40. A negative index marks an unknown name and must be
  // skipped, as shifting by it is undefined; a repeated name sets the same bit again.
  for (std::string_view name : names)
    if (const int layer = LayerNameToIndex(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

PhysicsWorld* Physics::ActiveWorld() {
  if (!Engine::Exists()) return nullptr;
  Scene* scene = Engine::Get().ActiveScene();
  // Of() makes the world when the scene has none yet, so even a read such as Gravity() can create
  // one.
  return scene ? &PhysicsWorld::Of(*scene) : nullptr;
}

Vec3 Physics::Gravity() {
  PhysicsWorld* world = ActiveWorld();
  // The fallback equals a new world's default gravity, so callers see the same value before a
  // scene is active.
  return world ? world->Gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(Vec3 gravity) {
  // Without an active scene the value is dropped, not kept for a later world.
  if (PhysicsWorld* world = ActiveWorld()) world->SetGravity(gravity);
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, CastFilter filter) {
  PhysicsWorld* world = ActiveWorld();
  return world ? world->Raycast(origin, direction, maxDistance, filter) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, CastFilter filter) {
  PhysicsWorld* world = ActiveWorld();
  return world ? world->RaycastAll(origin, direction, maxDistance, filter) : std::vector<RaycastHit>{};
}

std::vector<std::optional<RaycastHit>> Physics::RaycastArray(std::span<const Ray> rays, float maxDistance, CastFilter filter) {
  PhysicsWorld* world = ActiveWorld();
  // One empty entry per ray, so a caller can still match results to rays by index.
  if (!world) return std::vector<std::optional<RaycastHit>>(rays.size());
  return world->RaycastArray(rays, maxDistance, filter);
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              CastFilter filter) {
  PhysicsWorld* world = ActiveWorld();
  return world ? world->SphereCast(origin, radius, direction, maxDistance, filter) : std::nullopt;
}

float Physics::InterpolationAlpha() {
  // Alpha 1 stands for the latest step pose in Pose::Blend.
  if (!Engine::Exists()) return 1.0f;
  const Time& time = Engine::Get().GetTime();
  // With a step of 0.02, a fixed time of 1.00 and a frame time of 1.015 give 0.75. The clamp below
  // holds frames outside that step at its nearer end.
  const double alpha = (time.FrameTime() - time.FixedTime()) / Time::kFixedStep;
  return static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

size_t Physics::LiveWorldCount() { return physics_detail::counters::worlds; }

size_t Physics::LiveBulletObjectCount() { return physics_detail::counters::bulletObjects; }

}  // namespace engine
