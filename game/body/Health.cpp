/*
 * Keeps a runner's lists of present and lost parts and works out the run blend, the speed and the
 * ball's size from them. A part being hidden calls ChangeHealth, which moves it to the lost list,
 * picks the blend, resizes the ball and sorts both lists; AddBody takes one part back from the end
 * of the lost list. ChangeState works the other way round, hiding parts when the ball is too small
 * for the body. BodyPart changes legCount, and must do so before the blend is chosen here.
 */
#include "game/body/Health.h"

#include <algorithm>
#include <climits>

#include "game/body/AnimationController.h"
#include "game/body/ColorChanger.h"
#include "game/body/BodyPart.h"
#include "game/course/Distance.h"
#include "game/flow/GameManager.h"
#include "game/flow/PanelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"

namespace game {
namespace {

// A reference whose part is gone ranks lowest, so it sorts behind the living parts.
int PriorityOf(const engine::Ref<BodyPart>& part) {
  const BodyPart* p = part.Get();
  return p ? p->priority : INT_MIN;
}

// Descending priority; equal priorities keep their order.
void SortByPriority(std::vector<engine::Ref<BodyPart>>& parts) {
  std::stable_sort(parts.begin(), parts.end(),
                   [](const engine::Ref<BodyPart>& a, const engine::Ref<BodyPart>& b) { return PriorityOf(a) > PriorityOf(b); });
}

}  // namespace

void Health::FirstFrame() {
  // Taken once and not updated later, so GetScale keeps dividing by the starting body while the
  // list shrinks.
  fullBodyPartCount_ = static_cast<int32_t>(bodyParts.size());
  if (fullBodyPartCount_ == 0)
    engine::LogError("runner '{}' has a Health with no body parts", GetGameObject().Name());
  animationController_ = GetComponent<AnimationController>();
  colorChanger_ = GetComponent<ColorChanger>();
  SortByPriority(bodyParts);
}

engine::Vec4 Health::GetColor() const {
  const ColorChanger* c = colorChanger_.Get();
  if (!c) c = GetComponent<ColorChanger>();  // asked before the first frame
  return c ? c->GetColor() : engine::Vec4(1.0f);
}

float Health::GetScale(float i) const {
  // A body with no parts would divide by zero; the content check reports it, and the ball is
  // sized as if there were one part rather than growing without bound.
  const int32_t full = std::max(fullBodyPartCount_, int32_t{1});
  // With seven parts at the start, five present give (5 + 2) / 7 = 1, and none give 2 / 7, about
  // 0.29.
  return (i + 2.0f) * (1.0f / static_cast<float>(full));
}

void Health::ChangeScale() {
  bodyPartCount_ = static_cast<int32_t>(bodyParts.size());
  const float s = GetScale(static_cast<float>(bodyPartCount_));
  if (engine::GameObject* b = ball.Get()) b->GetTransform().SetLocalScale(engine::Vec3(s, s, s));
}

BodyPart* Health::FindPresent(BodyParts kind) const {
  for (const auto& ref : bodyParts)
    if (BodyPart* p = ref.Get(); p && p->bodyParts == kind) return p;
  return nullptr;
}

bool Health::MoveToRemoved(BodyParts kind) {
  for (auto it = bodyParts.begin(); it != bodyParts.end(); ++it) {
    const BodyPart* p = it->Get();
    if (!p || p->bodyParts != kind) continue;
    // The reference is copied across before erase invalidates the iterator, and the return keeps
    // the loop from using it again.
    removedBodyParts.push_back(*it);
    bodyParts.erase(it);
    return true;
  }
  return false;
}

void Health::SortLists() {
  SortByPriority(removedBodyParts);
  SortByPriority(bodyParts);
}

void Health::ChangeHealth(BodyParts kind) {
  switch (kind) {
    case BodyParts::rightHand:
    case BodyParts::leftHand:
    case BodyParts::torso:
    case BodyParts::head:
      speed -= 0.2f;
      if (!MoveToRemoved(kind)) return;
      break;
    case BodyParts::rightLeg:
    case BodyParts::leftLeg:
      // The part raises legCount before it reports, so the count includes this loss: right leg
      // alone 0.1, left alone 0.2, both 0.3.
      bindingValue_ = kind == BodyParts::rightLeg ? 0.1f : 0.2f;
      healthState = HealthState::oneLegMissing;
      speed -= 0.2f;
      if (!MoveToRemoved(kind)) return;
      if (legCount == 2) {
        bindingValue_ = 0.3f;
        healthState = HealthState::twoLegsMissing;
      }
      break;
    case BodyParts::chest: {
      speed -= 0.2f;
      if (!MoveToRemoved(kind)) return;
      // Without its chest the body cannot hold both head and torso: one of them goes too. Its
      // Hide reports that loss through a nested ChangeHealth before this call goes on.
      BodyPart* head = FindPresent(BodyParts::head);
      BodyPart* torso = FindPresent(BodyParts::torso);
      // With both legs gone the torso drops and the head stays; otherwise the head goes. The chest
      // has already left the list, so the nested call sees the shorter body, and speed falls
      // twice, say from 5.0 to 4.8 to 4.6.
      if (head && torso) (legCount >= 2 ? torso : head)->Hide(true, 0.6f);
      break;
    }
  }

  // Comes after the switch so that a lone head, torso or chest overrides the leg blend: losing the
  // second leg with just a torso left sets 0.3, then 0.6.
  if (bodyParts.size() == 1) {
    if (const BodyPart* last = bodyParts.front().Get()) {
      switch (last->bodyParts) {
        case BodyParts::head:
          bindingValue_ = 0.4f;
          healthState = HealthState::onlyHead;
          break;
        case BodyParts::torso:
          bindingValue_ = 0.6f;
          healthState = HealthState::onlyTorso;
          break;
        case BodyParts::chest:
          bindingValue_ = 0.5f;
          healthState = HealthState::onlyChest;
          break;
        default:
          break;  // a hand or a leg alone keeps what it had
      }
    }
  }
  if (bodyParts.empty() && isPlayer) EndRun();

  if (legCount < 2) {
    if (AnimationController* a = animationController_.Get()) a->HurtAnimation();
    if (isPlayer)
      if (engine::ParticleSystem* f = footPrint.Get()) f->Play();
  } else if (isPlayer) {
    if (engine::ParticleSystem* f = footPrint.Get()) f->Stop();
  }
  if (AnimationController* a = animationController_.Get()) a->ChangeRunState(bindingValue_);
  ChangeScale();
  SortLists();
}

void Health::EndRun() {
  GameManager* gm = GameManager::Instance();
  PanelManager* panels = gm ? gm->panelManager.Get() : nullptr;
  if (panels) panels->ChangeState(Panels::HUDPanel, false, 1);
  if (gm) gm->NoteGameOverReason(GameOverReason::LostEveryPart);
  if (gm) gm->SetState(GameState::GameOver);
  if (panels) panels->ChangeState(Panels::GameOverPanel, true, 1);
  healthState = HealthState::dead;
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vec3(0.0f));
  if (Distance* tracker = GetComponent<Distance>()) tracker->HideLeaderMarker();
}

void Health::AddBody() {
  if (removedBodyParts.empty()) {
    ChangeScale();
    return;
  }
  speed += 0.2f;
  // A copy, because pop_back below destroys the list's own element. Once sorted, the list ends
  // with its lowest priority.
  const engine::Ref<BodyPart> ref = removedBodyParts.back();
  BodyPart* part = ref.Get();
  if (part) part->Show();
  if (part && stackParticle) {
    engine::GameObject* effect =
        GetScene().Instantiate(stackParticle, part->GetTransform().Position(), engine::kIdentityRotation);
    GetScene().Destroy(effect, 1.0);
  }
  removedBodyParts.pop_back();
  bodyParts.push_back(ref);

  // Show has lowered legCount for a returning leg and the list holds it again, so both describe
  // the restored body. If both legs were lost and the left returns, legCount is 1 and the blend is
  // 0.1, as for a missing right leg.
  if (legCount == 0) {
    bindingValue_ = 0.0f;
  } else if (legCount == 2) {
    bindingValue_ = 0.3f;
  } else if (legCount > 0) {
    const bool left = FindPresent(BodyParts::leftLeg) != nullptr;
    const bool right = FindPresent(BodyParts::rightLeg) != nullptr;
    if (left && !right) bindingValue_ = 0.1f;
    else if (!left && right) bindingValue_ = 0.2f;
  }
  if (legCount <= 1 && isPlayer)
    if (engine::ParticleSystem* f = footPrint.Get()) f->Play();
  if (AnimationController* a = animationController_.Get()) a->ChangeRunState(bindingValue_);
  ChangeScale();
}

void Health::ChangeState() { StartSequence(ChangeStateSequence()); }

engine::Sequence Health::ChangeStateSequence() {
  const int count = static_cast<int>(bodyParts.size());
  const engine::GameObject* b = ball.Get();
  // A missing ball reads as 0, which is below GetScale(1), so k stays 0 and nothing is hidden.
  const float scale = b ? b->GetTransform().LocalScale().x : 0.0f;
  co_await engine::WaitSeconds(0);

  if (scale == GetScale(7)) co_return;
  int k = 0;
  // Finds the part count whose size band holds the ball. With a full count of seven, a scale of
  // 0.8 lies between GetScale(3) = 0.71 and GetScale(4) = 0.86, so k is 3 and a body of six gets
  // three hides.
  for (int c = 6; c >= 1; --c) {
    if (GetScale(static_cast<float>(c)) <= scale && scale < GetScale(static_cast<float>(c + 1))) {
      k = c;
      break;
    }
  }
  if (k == 0 || count <= k) co_return;
  for (int i = 0; i < count - k; ++i) {
    // One hide can take further parts with it, so the list may run out before the loop does.
    if (bodyParts.empty()) co_return;
    // Each hide takes the part out of the list before it returns: the next one is the next
    // highest priority.
    const engine::Ref<BodyPart> first = bodyParts.front();
    if (BodyPart* p = first.Get()) p->Hide(false, 1.0f);
  }
}

}  // namespace game
