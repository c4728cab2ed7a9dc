/*
 * Turns the first touch by an object tagged "Player" into one coin, with sound, haptics, an
 * animation and optional effects. TriggerEnter leaves every decision to Collect.
 */
#include "game/rewards/Coin.h"
#include "platform/audio/Audio.h"

#include "game/flow/CoinManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TapticManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace game {
namespace {

constexpr double kPickupLifetime = 0.45;

}  // namespace

void Coin::TriggerEnter(engine::Collider& other) { Collect(other.GetGameObject()); }

bool Coin::Collect(engine::GameObject& other) {
  if (collected_ || !other.CompareTag("Player")) return false;
  // This flag, not the box disabled further down, is what turns away a second contact delivered in
  // the same physics step.
  collected_ = true;
  engine::Audio::Get().Play(engine::Sound::Coin);
  engine::GameObject& self = GetGameObject();
  engine::Scene& scene = GetScene();
  // The delay keeps the object alive for the animation started below, and the remaining lines
  // still use its components and position.
  scene.Destroy(&self, kPickupLifetime);
  if (GameManager* gm = GameManager::Instance()) {
    if (gm->coinManager) gm->coinManager->UpdateCoin(1, true, false);
    if (gm->tapticManager) gm->tapticManager->Impact(HapticTypes::MediumImpact, 0.0f, 1);
  }
  if (auto* animator = self.GetComponentInChildren<engine::Animator>()) {
    animator->SetEnabled(true);
    animator->Play("CoinPickUp");
  }
  // No further contact counts during the pickup animation.
  if (auto* box = self.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  const engine::Vec3 at = GetTransform().Position();
  if (showText && increaseText) scene.Instantiate(increaseText, at, engine::kIdentityRotation);
  if (showParticle && particle) scene.Instantiate(particle, at, engine::kIdentityRotation);
  return true;
}

}  // namespace game
