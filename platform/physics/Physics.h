#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/CastFilter.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class PhysicsWorld;
class PhysicsSettings;

// What game code asks of physics: the project's layers and collision matrix, and the gravity
// and casts of the active scene's world. Casts skip triggers, push moved transforms first and
// return the nearest hit (point, normal facing the origin, collider, distance). A cast with a
// zero direction or a distance not above 0 hits nothing; distances stop at 100 000 units.
class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kDefaultLayer = 0;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
  static constexpr float kFixedStep = 0.02f;

  // Layers (project-wide, through the engine's PhysicsSettings).
  static PhysicsSettings& Settings();
  static void SetLayerCollision(int a, int b, bool collide);
  static bool LayersCollide(int a, int b);
  static uint32_t CollisionMask(int layer);
  static int LayerNameToIndex(std::string_view name);
  static std::string LayerName(int layer);
  static void SetLayerName(int layer, std::string name);
  // The mask of the named layers; unknown names add nothing.
  static uint32_t MaskOf(std::initializer_list<std::string_view> names);

  // The active scene's world (made on first use); nullptr when no scene is active.
  static PhysicsWorld* ActiveWorld();
  static Vec3 Gravity();
  static void SetGravity(Vec3 gravity);

  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, CastFilter filter = {});
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, CastFilter filter = {});
  // One nearest hit (or none) per ray, with one push of moved transforms for all of them.
  static std::vector<std::optional<RaycastHit>> RaycastArray(std::span<const Ray> rays, float maxDistance,
                                                             CastFilter filter = {});
  // A sphere swept from origin; the hit's distance is how far its centre travelled.
  static std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              CastFilter filter = {});

  // How far the frame is between the last fixed step and the next (0..1), for drawing
  // Rigidbody::InterpolatedPose.
  static float InterpolationAlpha();

  // Process-wide, for leak checks: worlds alive and Bullet collision objects (static objects,
  // triggers and bodies) not yet freed.
  static size_t LiveWorldCount();
  static size_t LiveBulletObjectCount();
};

}  // namespace engine
