#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

enum class CastType : int32_t { Raycast = 0, RaycastArray = 1, Spherecast = 2 };
enum class CastDirection : int32_t { Forward = 0, Right = 1, Up = 2, Backward = 3, Left = 4, Down = 5 };

// Finds the ground under a runner with one ray, an array of rays or a sphere, ignoring the
// runner's own collider. Owned by the ground mover.
class GroundSensor {
 public:
  GroundSensor(engine::Transform& transform, engine::Collider* collider);

  float castLength = 1.0f;
  float sphereCastRadius = 0.2f;
  engine::Vec3 origin{0.0f};  // in the runner's local space
  CastDirection castDirection = CastDirection::Down;
  CastType castType = CastType::Raycast;
  uint32_t layermask = 255;
  bool calculateRealSurfaceNormal = false;
  bool calculateRealDistance = false;
  int arrayRayCount = 9;
  int arrayRows = 3;
  bool offsetArrayRows = false;
  bool isInDebugMode = false;

  void Cast();
  // Start positions of the ray array, in the runner's local space.
  void RecalibrateRaycastArrayPositions();
  static std::vector<engine::Vec3> ArrayPositions(int rows, int rayCount, bool offsetRows, float radius);
  void SetCollider(engine::Collider* collider);

  bool HasDetectedHit() const { return hasDetectedHit_; }
  engine::Vec3 GetPosition() const { return hitPosition_; }
  engine::Vec3 GetNormal() const { return hitNormal_; }
  float GetDistance() const { return hitDistance_; }
  engine::Collider* GetCollider() const;
  const std::vector<engine::Vec3>& ArrayStartPositions() const { return raycastArrayStartPositions_; }

 private:
  engine::Vec3 CastDirectionVector() const;
  void CastRay(engine::Vec3 worldOrigin, engine::Vec3 direction);
  void CastSphere(engine::Vec3 worldOrigin, engine::Vec3 direction);
  void CastRayArray(engine::Vec3 worldOrigin, engine::Vec3 direction);

  engine::Transform& tr_;
  engine::Ref<engine::Collider> ownCollider_;
  bool hasDetectedHit_ = false;
  engine::Vec3 hitPosition_{0.0f};
  engine::Vec3 hitNormal_{0.0f};
  float hitDistance_ = 0.0f;
  std::vector<engine::Ref<engine::Collider>> hitColliders_;
  engine::Vec3 backupNormal_{0.0f, 1.0f, 0.0f};
  std::vector<engine::Vec3> raycastArrayStartPositions_;
};

}  // namespace game
