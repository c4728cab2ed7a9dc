#include "game/body/BodyPart.h"
#include "platform/audio/Audio.h"

#include "game/body/Health.h"
#include "game/body/RopeRelease.h"
#include "game/body/RopePos.h"
#include "game/course/ObstacleCollider.h"
#include "game/flow/GameManager.h"
#include "game/flow/PanelManager.h"
#include "game/screens/HUDPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/ParticleRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/rope/ParticleAttachment.h"
#include "platform/rope/Rope.h"

namespace game {
namespace {

void FlashRedScreen() {
  GameManager* gm = GameManager::Instance();
  const PanelManager* panels = gm ? gm->panelManager.Get() : nullptr;
  engine::GameObject* hud = panels ? panels->hudPanel.Get() : nullptr;
  if (HUDPanel* panel = hud ? hud->GetComponent<HUDPanel>() : nullptr) panel->RedScreen();
}

}  // namespace

void BodyPart::Hide(bool withRope, float timer) {
  if (isMissing) return;
  StartSequence(HideSequence(withRope, timer));
  isMissing = true;
}

void BodyPart::Show() {
  GetGameObject().SetActive(true);
  isMissing = false;
  if (IsLeg(bodyParts))
    if (Health* h = health.Get()) --h->legCount;
}

void BodyPart::TriggerEnter(engine::Collider& other) {
  Health* h = health.Get();
  if (!h) return;
  engine::GameObject& touched = other.GetGameObject();
  if (touched.CompareTag("Obstacle")) {
    if (h->CheckPlayer()) FlashRedScreen();
    ObstacleCollider* obstacle = touched.GetComponentInParent<ObstacleCollider>();
    if (!obstacle) {
      engine::LogError("'{}' is tagged Obstacle but has no ObstacleCollider", touched.Name());
      return;
    }
    // One obstacle takes one part from a runner in a row, until another runner is hurt by it.
    if (obstacle->lastPlayer != h->playerId) {
      obstacle->lastPlayer = h->playerId;
      if (h->CheckPlayer()) engine::Audio::Get().Play(engine::Sound::Hit);
      Hide(true, 1.0f);
    }
  } else if (touched.CompareTag("AddRope")) {
    GetScene().Destroy(&touched);
    if (h->CheckPlayer()) engine::Audio::Get().Play(engine::Sound::Pickup);
    h->AddBody();
  }
}

engine::Sequence BodyPart::HideSequence(bool withRope, float timer) {
  hiding_ = true;
  const engine::Ref<Health> runner = health;
  if (!runner || !runner->CheckPlayer()) withRope = false;  // only the player's parts leave strands
  const engine::Vec3 at = GetTransform().Position();
  const engine::Vec4 color = runner ? runner->GetColor() : engine::Vec4(1.0f);

  if (runner && runner->particleRenderer) {
    engine::GameObject* burst = GetScene().Instantiate(runner->particleRenderer, at, engine::kIdentityRotation);
    if (auto* r = burst->GetComponentInChildren<engine::ParticleRenderer>(true)) r->GetMaterial()->SetColor(color);
  }
  engine::Ref<engine::GameObject> strand;
  if (withRope) strand = SpawnStrand(at);

  // Index by index, the length read afresh: a child's loss may change what hangs on this part.
  // A child still in its own first step is passed over, so parts that list each other end.
  for (size_t i = 0; i < children.size(); ++i) {
    BodyPart* child = children[i].Get();
    if (child && child->GetGameObject().ActiveInHierarchy() && !child->IsHiding()) child->Hide(withRope, 0.7f);
  }
  if (IsLeg(bodyParts) && runner) ++runner->legCount;
  GetGameObject().SetActive(false);
  if (runner) runner->ChangeHealth(bodyParts);
  hiding_ = false;
  // Deactivating this part stopped the sequence: it never resumes from here.
  co_await engine::WaitSeconds(timer);
}

engine::Ref<engine::GameObject> BodyPart::SpawnStrand(engine::Vec3 at) {
  if (!rope) return {};
  // Only a rope point of its own, outside every part, can let the strand go: a point without a
  // RopePos, or one that a hidden part takes down with it, would leave the strand hanging for
  // the rest of the level. Such a part sheds no strand.
  engine::GameObject* point = ropePos.Get();
  RopePos* holder = point ? point->GetComponent<RopePos>() : nullptr;
  if (!holder || point->GetComponentInParent<BodyPart>()) {
    engine::LogError("body part '{}' has no rope point of its own with a RopePos outside every part: no strand",
                     GetGameObject().Name());
    return {};
  }
  engine::GameObject* copy = GetScene().Instantiate(rope, at, engine::kIdentityRotation);
  RopeRelease* ded = copy->GetComponent<RopeRelease>();
  if (!ded) {
    engine::LogError("the strand template '{}' of body part '{}' has no RopeRelease", rope.name, GetGameObject().Name());
    GetScene().Destroy(copy);
    return {};
  }
  if (engine::ParticleAttachment* attachment = ded->particleAttachment.Get()) attachment->target = point;
  holder->rope = ded;
  holder->StopRope();
  if (engine::MeshRenderer* r = ded->meshRenderer.Get())
    if (const Health* h = health.Get()) r->GetMaterial()->SetColor(h->GetColor());
  return copy;
}

}  // namespace game
