/*
 * Keeps a runner floating at a set height by measuring the ground below and correcting its
 * velocity, not by resting the collider on it. The size settings shape both the collider and the
 * sensor's reach, so a change to them has to go through RecalculateColliderDimensions, which
 * updates the two together. In each physics step CheckForGround comes first, as it computes the
 * correction that SetVelocity then adds to the caller's velocity. Collision callbacks separately
 * record what the body touches.
 */
#include "game/movement/GroundMover.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/DebugDraw.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace game {

using engine::Vec3;

void GroundMover::Created() {
  Setup();
  // Needs the collider that Setup finds or adds, so that the casts can leave it out.
  sensor_ = std::make_unique<GroundSensor>(GetTransform(), col_.Get());
  RecalculateColliderDimensions();
  RecalibrateSensor();
}

void GroundMover::Setup() {
  engine::GameObject& self = GetGameObject();
  col_ = self.GetComponent<engine::Collider>();
  if (!col_) col_ = self.AddComponent<engine::CapsuleCollider>();
  rig_ = self.GetComponent<engine::Rigidbody>();
  if (!rig_) rig_ = self.AddComponent<engine::Rigidbody>();
  // Looked up after the fallback above, so a capsule added there is found and sized too.
  boxCollider_ = self.GetComponent<engine::BoxCollider>();
  sphereCollider_ = self.GetComponent<engine::SphereCollider>();
  capsuleCollider_ = self.GetComponent<engine::CapsuleCollider>();
  // Gravity and turning are the walker controller's business.
  rig_->SetFreezeRotation(true);
  rig_->SetUseGravity(false);
}

// Shrinks the collider from below and keeps its top in place. With height 2 and ratio 0.25 the
// body spans -1 to 1 around the offset; the collider becomes 1.5 high with its centre at 0.25,
// covering -0.5 to 1 and leaving a step gap of 0.5.
void GroundMover::RecalculateColliderDimensions() {
  if (!col_) {
    Setup();
    if (!col_) {
      engine::LogWarning("There is no collider attached to {}!", GetGameObject().Name());
      return;
    }
  }
  const float h = colliderHeight;
  const float r = stepHeightRatio;
  const float t = colliderThickness;
  // The offset is a fraction of the height, so it scales with the runner.
  const Vec3 c = colliderOffset * h;
  if (engine::BoxCollider* box = boxCollider_.Get()) {
    box->SetSize(Vec3(t, h * (1.0f - r), t));
    box->SetCenter(c + Vec3(0.0f, r * h * 0.5f, 0.0f));
  }
  if (engine::SphereCollider* sphere = sphereCollider_.Get()) {
    float radius = h * 0.5f;
    sphere->SetCenter(c + Vec3(0.0f, r * radius, 0.0f));
    radius *= 1.0f - r;
    sphere->SetRadius(radius);
  }
  if (engine::CapsuleCollider* capsule = capsuleCollider_.Get()) {
    float height = h;
    float radius = t * 0.5f;
    capsule->SetCenter(c + Vec3(0.0f, r * height * 0.5f, 0.0f));
    height *= 1.0f - r;
    // A capsule cannot be lower than its two caps: a height of 0.6 limits the radius to 0.3.
    if (height * 0.5f < radius) radius = height * 0.5f;
    capsule->SetHeight(height);
    capsule->SetRadius(radius);
  }
  if (sensor_) RecalibrateSensor();
}

void GroundMover::RebuildLayerMask() {
  const int layer = GetGameObject().Layer();
  uint32_t mask = 0;
  for (int i = 0; i < engine::Physics::kLayerCount; ++i)
    if (engine::Physics::LayersCollide(layer, i)) mask |= 1u << i;
  mask &= ~(1u << engine::Physics::kIgnoreRaycastLayer);
  sensor_->layermask = mask;
  // Remembered so that CheckForGround rebuilds the mask only when the object changes layer.
  currentLayer = layer;
}

void GroundMover::RecalibrateSensor() {
  if (!sensor_) return;
  engine::Collider* c = col_.Get();
  sensor_->SetCollider(c);
  // Casts start at the collider's centre, converted to local space so that the point moves with
  // the runner.
  sensor_->origin = c ? GetTransform().InverseTransformPoint(c->WorldBounds().Center()) : Vec3(0.0f);
  sensor_->castDirection = CastDirection::Down;
  RebuildLayerMask();
  sensor_->castType = sensorType;
  float radius = colliderThickness * 0.5f * sensorRadiusModifier;
  const float safety = 0.001f;
  float limit = 0.0f;
  if (const engine::BoxCollider* box = boxCollider_.Get()) limit = box->Size().y * 0.5f;
  if (const engine::SphereCollider* sphere = sphereCollider_.Get()) limit = sphere->Radius();
  if (const engine::CapsuleCollider* capsule = capsuleCollider_.Get()) limit = capsule->Height() * 0.5f;
  // Keeps the cast sphere slightly smaller than half the collider's height. The defaults give 0.4
  // against a limit of 0.75, so nothing is cut.
  if (limit > 0.0f) radius = std::clamp(radius, safety, limit * (1.0f - safety));
  sensor_->sphereCastRadius = radius * GetTransform().LocalScale().x;
  // From the collider's centre down to the feet: the step gap plus half the collider, 0.5 + 0.75 =
  // 1.25 with the defaults.
  const float length = colliderHeight * stepHeightRatio + colliderHeight * (1.0f - stepHeightRatio) * 0.5f;
  baseSensorRange_ = length * (1.0f + safety) * GetTransform().LocalScale().x;
  sensor_->castLength = length * GetTransform().LocalScale().x;
  sensor_->arrayRows = sensorArrayRows;
  sensor_->arrayRayCount = sensorArrayRayCount;
  sensor_->offsetArrayRows = sensorArrayRowsAreOffset;
  sensor_->isInDebugMode = isInDebugMode;
  sensor_->calculateRealDistance = true;
  sensor_->calculateRealSurfaceNormal = true;
  // Comes last because the ray positions are computed from the radius and the row settings
  // assigned above.
  sensor_->RecalibrateRaycastArrayPositions();
}

void GroundMover::CheckForGround() {
  if (!sensor_) return;
  if (currentLayer != GetGameObject().Layer()) RebuildLayerMask();
  // Cleared before the cast, so that a runner in the air gets no leftover correction.
  currentGroundAdjustmentVelocity_ = Vec3(0.0f);
  const float h = colliderHeight;
  const float r = stepHeightRatio;
  // The extended range reaches a further step height below the feet, 1.75 instead of 1.25 with the
  // defaults, so the runner stays grounded and is pulled down over a drop of up to one step.
  sensor_->castLength = usingExtendedSensorRange_ ? baseSensorRange_ + h * r * GetTransform().LocalScale().x : baseSensorRange_;
  sensor_->Cast();
  if (!sensor_->HasDetectedHit()) {
    isGrounded_ = false;
    return;
  }
  isGrounded_ = true;
  const float distance = h * (1.0f - r) * 0.5f + h * r;
  // The speed that closes the whole gap in one physics step. With a target of 1.25, a measured
  // 1.20 pushes up by 0.05 per step and 1.35 pulls down by 0.10.
  const float correction = (distance - sensor_->GetDistance()) / engine::Physics::kFixedStep;
  currentGroundAdjustmentVelocity_ = GetTransform().Up() * correction;
}

void GroundMover::SetVelocity(Vec3 v) {
  // The correction stays in effect until the next CheckForGround, so a call without a new check
  // applies the old one again.
  if (engine::Rigidbody* body = rig_.Get()) body->SetVelocity(v + currentGroundAdjustmentVelocity_);
}

void GroundMover::SetColliderHeight(float height) {
  if (height == colliderHeight) return;
  colliderHeight = height;
  RecalculateColliderDimensions();
}

void GroundMover::SetStepHeightRatio(float ratio) {
  // Outside 0 to 1 the collider would get a negative size or grow beyond the body.
  stepHeightRatio = std::clamp(ratio, 0.0f, 1.0f);
  RecalculateColliderDimensions();
}

void GroundMover::CollisionEnter(const engine::Collision& collision) {
  support_.Record(collision, GetTransform().Up(), GetTransform().Position(), engine::Engine::Get().GetTime().Now());
}

void GroundMover::CollisionStay(const engine::Collision& collision) {
  support_.Record(collision, GetTransform().Up(), GetTransform().Position(), engine::Engine::Get().GetTime().Now());
}

std::optional<SupportContacts::Support> GroundMover::GetSupport() const {
  return support_.Before(engine::Engine::Get().GetTime().Now());
}

void GroundMover::AfterFrame() {
  if (!isInDebugMode || !sensor_) return;
  const Vec3 from = GetTransform().TransformPoint(sensor_->origin);
  // Uses the length of the latest cast, so the line shows whether the extended range is on.
  engine::DebugDraw::DrawLine(from, from - GetTransform().Up() * sensor_->castLength, engine::Vec4(0, 1, 0, 1), 0.0f);
}

}  // namespace game
