#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/SceneExtension.h"
#include "platform/math/Math.h"
#include "platform/physics/CastFilter.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Scene;
namespace physics_detail {
class WorldImpl;
}

// One scene's dynamics world (Bullet, behind this pimpl). It is made on first use through
// Scene::Extension<PhysicsWorld>() and steps once per fixed step while its scene is the active
// one. Each step, in order: push moved transforms and added colliders; stepSimulation(0.02, 0);
// write body poses back; move the triggers that follow bodies; update bounds and pairs; decide
// trigger overlaps; read solid contacts from the step's manifolds; deliver the sorted enter and
// stay events.
class PhysicsWorld final : public SceneExtension {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& Of(Scene& scene);

  Vec3 Gravity() const;
  void SetGravity(Vec3 gravity);  // default (0, -9.81, 0)

  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, CastFilter filter = {});
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, CastFilter filter = {});
  std::vector<std::optional<RaycastHit>> RaycastArray(std::span<const Ray> rays, float maxDistance,
                                                      CastFilter filter = {});
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       CastFilter filter = {});

  // One fixed step (the engine's physics hook calls it; benchmarks may too).
  void Step();
  // Pushes added colliders and moved transforms to Bullet now; steps and casts do it themselves.
  void SyncTransforms();

  // Counters, for tests and leak checks.
  size_t BodyCount() const;          // rigid bodies in the Bullet world
  size_t ColliderCount() const;      // colliders registered with this world
  size_t BulletObjectCount() const;  // collision objects in the Bullet world, bodies included
  uint64_t StepCount() const;
  size_t OverlapCount() const;  // trigger pairs overlapping after the last step
  size_t TouchCount() const;    // solid pairs touching after the last step

  void LayerChanged(GameObject& object) override;
  void ParentChanged(GameObject& object) override;
  void SceneUnloading() override;

  physics_detail::WorldImpl& Impl() const { return *impl_; }

 private:
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
