#pragma once
#include <memory>

#include "game/movement/GroundSensor.h"
#include "game/movement/SupportContacts.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class BoxCollider;
class CapsuleCollider;
class Collider;
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace game {

// Finds the ground under a runner, sizes its collider so the lower part of the body is a step
// gap the collider does not cover, and writes the final velocity to the body with a correction
// that holds the runner at its height above the ground.
class GroundMover : public engine::Component {
 public:
  float stepHeightRatio = 0.25f;
  float colliderHeight = 2.0f;
  float colliderThickness = 1.0f;
  engine::Vec3 colliderOffset{0.0f};
  CastType sensorType = CastType::Raycast;
  float sensorRadiusModifier = 0.8f;
  int currentLayer = 0;
  bool isInDebugMode = false;
  int sensorArrayRows = 1;
  int sensorArrayRayCount = 6;
  bool sensorArrayRowsAreOffset = false;

  void Created() override;
  void AfterFrame() override;
  void CollisionEnter(const engine::Collision& collision) override;
  void CollisionStay(const engine::Collision& collision) override;

  void CheckForGround();
  void SetVelocity(engine::Vec3 v);
  bool IsGrounded() const { return isGrounded_; }
  void SetExtendSensorRange(bool extend) { usingExtendedSensorRange_ = extend; }
  void SetColliderHeight(float height);
  void SetStepHeightRatio(float ratio);
  engine::Vec3 GetGroundNormal() const { return sensor_ ? sensor_->GetNormal() : engine::Vec3(0, 1, 0); }
  engine::Vec3 GetGroundPoint() const { return sensor_ ? sensor_->GetPosition() : engine::Vec3(0.0f); }
  engine::Collider* GetGroundCollider() const { return sensor_ ? sensor_->GetCollider() : nullptr; }
  const GroundSensor* Sensor() const { return sensor_.get(); }
  // What the body rested on in the last step (see SupportContacts), if anything.
  std::optional<SupportContacts::Support> GetSupport() const;
  float BaseSensorRange() const { return baseSensorRange_; }

  // Re-applies the size settings (content that changes them after creation calls this).
  void RecalculateColliderDimensions();

 private:
  void Setup();
  void RecalibrateSensor();
  void RebuildLayerMask();

  bool isGrounded_ = false;
  bool usingExtendedSensorRange_ = true;
  float baseSensorRange_ = 0.0f;
  engine::Vec3 currentGroundAdjustmentVelocity_{0.0f};
  engine::Ref<engine::Collider> col_;
  engine::Ref<engine::BoxCollider> boxCollider_;
  engine::Ref<engine::SphereCollider> sphereCollider_;
  engine::Ref<engine::CapsuleCollider> capsuleCollider_;
  engine::Ref<engine::Rigidbody> rig_;
  std::unique_ptr<GroundSensor> sensor_;
  SupportContacts support_;
};

}  // namespace game
