#include "content/RoadCoinContent.h"

#include "game/rewards/Coin.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"

namespace content {

using engine::Vec3;

namespace {

// Runners reach 25 units/s: 0.5 per 0.02 s step, plus a runner's own width.
const Vec3 kTriggerSize{1.6f, 1.6f, 1.6f};
const Vec3 kDiscScale{0.7f, 0.06f, 0.7f};  // a cylinder 2 high and 1 across, flattened to a disc

void AddCoinAnimator(engine::GameObject& look) {
  auto* animator = look.AddComponent<engine::Animator>();
  engine::AnimationClip spin(1.6f, true);
  spin.AddTransformTrack(engine::TransformProperty::LocalEulerAngles,
                         {{0.0f, Vec3(90, 0, 0)}, {0.8f, Vec3(90, 180, 0)}, {1.6f, Vec3(90, 360, 0)}});
  engine::AnimationClip pickUp(0.45f, false);
  pickUp.AddTransformTrack(engine::TransformProperty::LocalScale,
                           {{0.0f, kDiscScale}, {0.12f, kDiscScale * 1.5f}, {0.45f, Vec3(0.0f)}});
  pickUp.AddTransformTrack(engine::TransformProperty::LocalPosition, {{0.0f, Vec3(0.0f)}, {0.45f, Vec3(0, 1.2f, 0)}});
  animator->AddState("Spin", std::move(spin));
  animator->AddState("CoinPickUp", std::move(pickUp));
}

}  // namespace

engine::Template RoadCoinTemplate() {
  return {"Coin", [](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider>(kTriggerSize)->SetTrigger(true);
            root.AddComponent<game::Coin>();
            engine::GameObject* look = root.GetScene().CreateObject("Coin Look", &root);
            look->GetTransform().SetLocalScale(kDiscScale);
            look->GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
            auto* renderer = look->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder);
            renderer->SetSharedMaterial(engine::Material::Create(engine::Vec4(1.0f, 0.78f, 0.12f, 1.0f), "Coin Gold"));
            AddCoinAnimator(*look);
          }};
}

}  // namespace content
