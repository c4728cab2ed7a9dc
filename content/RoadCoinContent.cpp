/*
 * Builds the coin template: a root that carries the trigger and the coin logic, with a separate
 * child for the disc that is drawn and animated. The root stays where it was placed while the
 * child spins, pops and shrinks. The text and spark effects are templates of their own, handed to
 * the coin rather than built as its children, so neither moves nor shrinks with the disc.
 */
#include "content/RoadCoinContent.h"

#include "content/RiseAndFade.h"
#include "game/rewards/Coin.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/ParticleRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/WorldTextLabel.h"

namespace content {

using engine::Vec3;

namespace {

// Runners reach 25 units/s on the road and about 37 falling off the highest ramp: 0.75 per
// 0.02 s step, plus a runner's own width.
const Vec3 kTriggerSize{1.9f, 1.9f, 1.9f};
const engine::Vec4 kGold{1.0f, 0.78f, 0.12f, 1.0f};
const Vec3 kDiscScale{0.7f, 0.06f, 0.7f};  // a cylinder 2 high and 1 across, flattened to a disc

void AddCoinAnimator(engine::GameObject& look) {
  auto* animator = look.AddComponent<engine::Animator>();
  // A level holds hundreds of coins: only those the camera can show are spun.
  animator->onlyInSight = true;
  engine::AnimationClip spin(1.6f, true);
  // Euler angles turn about X before Y: the 90 stands the disc on its edge, then Y spins it about
  // the vertical. 360 is the same pose as 0, so the loop closes without a jump.
  spin.AddTransformTrack(engine::TransformProperty::LocalEulerAngles,
                         {{0.0f, Vec3(90, 0, 0)}, {0.8f, Vec3(90, 180, 0)}, {1.6f, Vec3(90, 360, 0)}});
  engine::AnimationClip pickUp(0.45f, false);
  // Scale keys replace the look's own scale, so they start from kDiscScale: 0.7 across swells to
  // 1.05 at 0.12 s, then shrinks to nothing.
  pickUp.AddTransformTrack(engine::TransformProperty::LocalScale,
                           {{0.0f, kDiscScale}, {0.12f, kDiscScale * 1.5f}, {0.45f, Vec3(0.0f)}});
  pickUp.AddTransformTrack(engine::TransformProperty::LocalPosition, {{0.0f, Vec3(0.0f)}, {0.45f, Vec3(0, 1.2f, 0)}});
  animator->AddState("Spin", std::move(spin));
  animator->AddState("CoinPickUp", std::move(pickUp));
}

// "+1" rising from the pickup spot.
engine::Template CoinText() {
  return {"Coin Text Effect", [](engine::GameObject& root) {
            auto* label = root.AddComponent<engine::WorldTextLabel>("+1", 0.6f);
            label->color = kGold;
            root.AddComponent<RiseAndFade>();
          }};
}

// A puff of gold sparks.
engine::Template CoinSparks() {
  return {"Coin Sparks", [](engine::GameObject& root) {
            root.AddComponent<engine::ParticleRenderer>()->SetSharedMaterial(engine::Material::Create(kGold, "Coin Sparks"));
            auto* fx = root.AddComponent<engine::ParticleSystem>();
            fx->burstCount = 10;
            fx->duration = 0.1f;
            fx->lifetime = 0.45f;
            fx->speedMin = 2.0f;
            fx->speedMax = 4.5f;
            fx->spread = 1.0f;
            fx->gravity = 6.0f;
            fx->sizeStart = 0.22f;
            fx->sizeEnd = 0.04f;
            fx->colorStart = kGold;
            // Zero alpha at the end: sparks fade out while they shrink.
            fx->colorEnd = engine::Vec4(1.0f, 0.95f, 0.6f, 0.0f);
            fx->destroyWhenFinished = true;
          }};
}

}  // namespace

engine::Template RoadCoinTemplate() {
  return {"Coin", [](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider>(kTriggerSize)->SetTrigger(true);
            auto* coin = root.AddComponent<game::Coin>();
            coin->increaseText = CoinText();
            coin->particle = CoinSparks();
            coin->showText = true;
            coin->showParticle = true;
            engine::GameObject* look = root.GetScene().CreateObject("Coin Look", &root);
            // Flattened on the child, since the same scale on the root would belong to the object
            // holding the trigger box.
            look->GetTransform().SetLocalScale(kDiscScale);
            // The pose of the first "Spin" key, so a coin whose animator is idle out of sight
            // still stands on edge.
            look->GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
            auto* renderer = look->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder);
            renderer->SetSharedMaterial(engine::Material::Create(kGold, "Coin Gold"));
            AddCoinAnimator(*look);
          }};
}

}  // namespace content
