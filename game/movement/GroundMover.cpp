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
  sensor = std::make_unique<GroundSensor>(GetTransform(), col.Get());
  RecalculateColliderDimensions();
  RecalibrateSensor();
}

void GroundMover::Setup() {
  engine::GameObject& self = GetGameObject();
  col = self.GetComponent<engine::Collider>();
  if (!col) col = self.AddComponent<engine::CapsuleCollider>();
  rig = self.GetComponent<engine::Rigidbody>();
  if (!rig) rig = self.AddComponent<engine::Rigidbody>();
  boxCollider = self.GetComponent<engine::BoxCollider>();
  sphereCollider = self.GetComponent<engine::SphereCollider>();
  capsuleCollider = self.GetComponent<engine::CapsuleCollider>();
  // Gravity and turning are the walker controller's business.
  rig->SetFreezeRotation(true);
  rig->SetUseGravity(false);
}

void GroundMover::RecalculateColliderDimensions() {
  if (!col) {
    Setup();
    if (!col) {
      engine::LogWarning("There is no collider attached to {}!", GetGameObject().Name());
      return;
    }
  }
  const float h = colliderHeight;
  const float r = stepHeightRatio;
  const float t = colliderThickness;
  const Vec3 c = colliderOffset * h;
  if (engine::BoxCollider* box = boxCollider.Get()) {
    box->SetSize(Vec3(t, h * (1.0f - r), t));
    box->SetCenter(c + Vec3(0.0f, r * h * 0.5f, 0.0f));
  }
  if (engine::SphereCollider* sphere = sphereCollider.Get()) {
    float radius = h * 0.5f;
    sphere->SetCenter(c + Vec3(0.0f, r * radius, 0.0f));
    radius *= 1.0f - r;
    sphere->SetRadius(radius);
  }
  if (engine::CapsuleCollider* capsule = capsuleCollider.Get()) {
    float height = h;
    float radius = t * 0.5f;
    capsule->SetCenter(c + Vec3(0.0f, r * height * 0.5f, 0.0f));
    height *= 1.0f - r;
    if (height * 0.5f < radius) radius = height * 0.5f;
    capsule->SetHeight(height);
    capsule->SetRadius(radius);
  }
  if (sensor) RecalibrateSensor();
}

void GroundMover::RebuildLayerMask() {
  const int layer = GetGameObject().Layer();
  uint32_t mask = 0;
  for (int i = 0; i < engine::Physics::kLayerCount; ++i)
    if (engine::Physics::LayersCollide(layer, i)) mask |= 1u << i;
  mask &= ~(1u << engine::Physics::kIgnoreRaycastLayer);
  sensor->layermask = mask;
  currentLayer = layer;
}

void GroundMover::RecalibrateSensor() {
  if (!sensor) return;
  engine::Collider* c = col.Get();
  sensor->SetCollider(c);
  sensor->origin = c ? GetTransform().InverseTransformPoint(c->WorldBounds().Center()) : Vec3(0.0f);
  sensor->castDirection = CastDirection::Down;
  RebuildLayerMask();
  sensor->castType = sensorType;
  float radius = colliderThickness * 0.5f * sensorRadiusModifier;
  const float safety = 0.001f;
  float limit = 0.0f;
  if (const engine::BoxCollider* box = boxCollider.Get()) limit = box->Size().y * 0.5f;
  if (const engine::SphereCollider* sphere = sphereCollider.Get()) limit = sphere->Radius();
  if (const engine::CapsuleCollider* capsule = capsuleCollider.Get()) limit = capsule->Height() * 0.5f;
  if (limit > 0.0f) radius = std::clamp(radius, safety, limit * (1.0f - safety));
  sensor->sphereCastRadius = radius * GetTransform().LocalScale().x;
  const float length = colliderHeight * stepHeightRatio + colliderHeight * (1.0f - stepHeightRatio) * 0.5f;
  baseSensorRange = length * (1.0f + safety) * GetTransform().LocalScale().x;
  sensor->castLength = length * GetTransform().LocalScale().x;
  sensor->ArrayRows = sensorArrayRows;
  sensor->arrayRayCount = sensorArrayRayCount;
  sensor->offsetArrayRows = sensorArrayRowsAreOffset;
  sensor->isInDebugMode = isInDebugMode;
  sensor->calculateRealDistance = true;
  sensor->calculateRealSurfaceNormal = true;
  sensor->RecalibrateRaycastArrayPositions();
}

void GroundMover::CheckForGround() {
  if (!sensor) return;
  if (currentLayer != GetGameObject().Layer()) RebuildLayerMask();
  currentGroundAdjustmentVelocity = Vec3(0.0f);
  const float h = colliderHeight;
  const float r = stepHeightRatio;
  sensor->castLength = IsUsingExtendedSensorRange ? baseSensorRange + h * r * GetTransform().LocalScale().x : baseSensorRange;
  sensor->Cast();
  if (!sensor->HasDetectedHit()) {
    isGrounded = false;
    return;
  }
  isGrounded = true;
  const float distance = h * (1.0f - r) * 0.5f + h * r;
  const float correction = (distance - sensor->GetDistance()) / engine::Physics::kFixedStep;
  currentGroundAdjustmentVelocity = GetTransform().Up() * correction;
}

void GroundMover::SetVelocity(Vec3 v) {
  if (engine::Rigidbody* body = rig.Get()) body->SetVelocity(v + currentGroundAdjustmentVelocity);
}

void GroundMover::SetColliderHeight(float height) {
  if (height == colliderHeight) return;
  colliderHeight = height;
  RecalculateColliderDimensions();
}

void GroundMover::SetStepHeightRatio(float ratio) {
  stepHeightRatio = std::clamp(ratio, 0.0f, 1.0f);
  RecalculateColliderDimensions();
}

void GroundMover::CollisionEnter(const engine::Collision& collision) {
  support.Record(collision, GetTransform().Up(), GetTransform().Position(), engine::Engine::Get().GetTime().Now());
}

void GroundMover::CollisionStay(const engine::Collision& collision) {
  support.Record(collision, GetTransform().Up(), GetTransform().Position(), engine::Engine::Get().GetTime().Now());
}

std::optional<SupportContacts::Support> GroundMover::GetSupport() const {
  return support.Before(engine::Engine::Get().GetTime().Now());
}

void GroundMover::AfterFrame() {
  if (!isInDebugMode || !sensor) return;
  const Vec3 from = GetTransform().TransformPoint(sensor->origin);
  engine::DebugDraw::DrawLine(from, from - GetTransform().Up() * sensor->castLength, engine::Vec4(0, 1, 0, 1), 0.0f);
}

}  // namespace game
