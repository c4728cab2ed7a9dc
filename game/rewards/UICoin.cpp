/*
 * Flies one screen coin from its burst into the counter. FirstFrame picks the coin's random values
 * and starts WaitForSend, which times the phases, while AfterFrame does the moving. The two share
 * isSpread_: while it is set the coin drifts towards spreadPosition_, and once WaitForSend clears
 * it the coin slides to its parent's origin, turning upright and shrinking.
 */
#include "game/rewards/UICoin.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/flow/TapticManager.h"
#include "game/rewards/CanvasPlacement.h"
#include "game/rewards/SpreadCollectable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {
namespace {

constexpr double kLifetime = 2.5;

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

void UICoin::FirstFrame() {
  // The spawner is looked up through the parents, so the coin must already hang under it when its
  // first frame comes.
  spreadCollectable_ = GetComponentInParent<SpreadCollectable>();
  SpreadCollectable* spawner = spreadCollectable_.Get();
  if (!spawner) {
    engine::LogWarning("content: flying coin {} is not under a SpreadCollectable", GetGameObject().Name());
    GetScene().Destroy(&GetGameObject());
    return;
  }
  speed_ = spawner->speed;
  spreadSpeed_ = spawner->spreadSpeed;

  engine::Random& random = engine::Engine::Get().VisualRandom();
  euler_ = GetTransform().EulerAngles();
  euler_.z = random.Range(0.0f, 360.0f);
  GetTransform().SetEulerAngles(euler_);
  randomDelay_ = random.Range(0.8f, 1.0f);
  if (engine::GameObject* target = spawner->targetObject.Get()) animator_ = target->GetComponent<engine::Animator>();
  GetTransform().SetLocalScale(engine::Vec3(spawner->startSize));
  StartSequence(WaitForSend());
}

engine::Sequence UICoin::WaitForSend() {
  engine::GameObject& self = GetGameObject();
  // A backstop for the whole flight: the two waits below take at most about 1 second each, which
  // leaves room within the 2.5 for the arrival to play.
  GetScene().Destroy(&self, kLifetime);
  if (SpreadCollectable* spawner = spreadCollectable_.Get()) {
    AttachKeepingPosition(self, spawner->GetGameObject());
    engine::Random& random = engine::Engine::Get().VisualRandom();
    // The integer draw leaves out its upper bound: a range of 50 gives -50 to 49, and a range of 0
    // gives no drift on that axis.
    const int rx = random.Range(-spawner->spreadRangeX, spawner->spreadRangeX);
    const int ry = random.Range(-spawner->spreadRangeY, spawner->spreadRangeY);
    spreadPosition_ = LocalPosition(self) + engine::Vec3(static_cast<float>(rx), static_cast<float>(ry), 0.0f);
  }
  co_await engine::WaitSeconds(randomDelay_);

  // The counter may be gone by now (its panel switched away or the scene changing): the coin
  // then simply goes, with no arrival to show.
  SpreadCollectable* spawner = spreadCollectable_.Get();
  engine::GameObject* target = spawner ? spawner->targetObject.Get() : nullptr;
  if (!target || !target->ActiveInHierarchy() || target->IsMarkedForDestroy()) {
    GetScene().Destroy(&GetGameObject());
    co_return;
  }
  // Must come before the flag is cleared: the slide aims at local zero, which is the counter's
  // place only once the coin is its child.
  AttachKeepingPosition(GetGameObject(), *target);
  isSpread_ = false;
  // The same delay serves twice: with 0.9 the coin leaves at 0.9 seconds and the counter reacts at
  // about 1.8.
  co_await engine::WaitSeconds(randomDelay_);

  // Checked again because the counter may have been hidden during the flight.
  if (engine::Animator* a = animator_.Get(); a && a->GetGameObject().ActiveInHierarchy()) a->Play("CollectableScale");
  GameManager* gm = GameManager::Instance();
  if (gm && gm->tapticManager) gm->tapticManager->Impact(HapticTypes::LightImpact, 0.0f, 1);
}

void UICoin::AfterFrame() {
  if (SpreadCollectable* spawner = spreadCollectable_.Get()) {
    // Re-read every frame; if the spawner goes away, the last values stay in use.
    speed_ = spawner->speed;
    spreadSpeed_ = spawner->spreadSpeed;
  }
  const float dt = engine::Engine::Get().GetTime().DeltaTime();
  engine::GameObject& self = GetGameObject();
  const engine::Vec3 position = LocalPosition(self);
  if (isSpread_) {
    SetLocalPosition(self, glm::mix(position, spreadPosition_, Clamp01(dt * static_cast<float>(spreadSpeed_))));
    return;
  }
  // The share of the remaining way covered this frame, so the coin slows as it nears. Speed 8 at
  // 0.02 seconds gives 0.16; a long frame of 0.5 seconds would give 4, and the clamp to 1 stops it
  // from overshooting.
  const float t = Clamp01(dt * static_cast<float>(speed_));
  SetLocalPosition(self, glm::mix(position, engine::Vec3(0.0f), t));
  engine::Transform& transform = GetTransform();
  // Normalised linear interpolation towards no rotation, along the shorter way.
  engine::Quat from = transform.LocalRotation();
  // A quaternion and its negative are the same rotation, so the flip changes only the path taken,
  // not the current pose.
  if (glm::dot(from, engine::kIdentityRotation) < 0.0f) from = -from;
  transform.SetLocalRotation(glm::normalize(glm::lerp(from, engine::kIdentityRotation, t)));
  const engine::Vec3 scale = transform.LocalScale();
  // Shrinks one unit a second and stops once it has passed below zero.
  if (scale.x >= 0.0f) transform.SetLocalScale(scale - engine::Vec3(dt));
}

}  // namespace game
