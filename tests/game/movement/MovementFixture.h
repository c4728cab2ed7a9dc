#pragma once
// A small race floor for the movement tests: the spine (so the state can be Play), walkable
// strips of triangle mesh, and runners built in the runner templates' order.
#include <cmath>
#include <functional>
#include <vector>

#include "game/body/Health.h"
#include "game/movement/CeilingDetector.h"
#include "game/movement/GroundMover.h"
#include "game/movement/RunnerInput.h"
#include "game/movement/WalkerController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/flow/SpineFixture.h"

namespace movementtest {

using engine::Vec3;

// Stands in for the runner controllers: turns every fall into a jump, as they do, and records
// the walker's state after each step.
class Jumper : public engine::Component {
 public:
  std::vector<game::ControllerState> states;
  bool jumpOnFall = true;
  void EachStep() override {
    auto* walker = GetComponent<game::WalkerController>();
    if (!game::GameManager::Instance() || !game::GameManager::Instance()->CheckState(game::GameState::Play)) return;
    const game::ControllerState s = walker->CurrentControllerState();
    states.push_back(s);
    if (jumpOnFall && s == game::ControllerState::Falling && !jumped) {
      walker->HandleJumping();
      jumped = true;
    }
    if (s == game::ControllerState::Grounded) jumped = false;
  }

 private:
  bool jumped = false;
};

// A strip of road from `from` to `to` (its centre line), `width` wide, as two triangles.
inline engine::GameObject* Strip(engine::Scene& scene, Vec3 from, Vec3 to, float width = 8.0f) {
  engine::GameObject* o = scene.CreateObject("Strip");
  o->SetTag("Road");
  const Vec3 dir = glm::normalize(to - from);
  const Vec3 across = glm::normalize(glm::cross(Vec3(0, 1, 0), dir)) * (width * 0.5f);
  auto* mesh = o->AddComponent<engine::MeshCollider>();
  mesh->SetMesh({from - across, from + across, to - across, to + across}, {0, 2, 1, 1, 2, 3});
  return o;
}

inline engine::GameObject* Runner(engine::Scene& scene, Vec3 at, float speed = 13.0f) {
  engine::GameObject* o = scene.CreateObject("Runner");
  o->GetTransform().SetPosition(at);
  o->AddComponent<engine::Rigidbody>();
  o->AddComponent<engine::CapsuleCollider>();
  auto* mover = o->AddComponent<game::GroundMover>();
  mover->colliderHeight = 2.0f;
  mover->colliderThickness = 1.0f;
  mover->stepHeightRatio = 0.25f;
  mover->colliderOffset = Vec3(0, 0.5f, 0);
  mover->RecalculateColliderDimensions();
  auto* walker = o->AddComponent<game::WalkerController>();
  walker->movementSpeed = speed;
  o->AddComponent<game::RunnerInput>();
  o->AddComponent<game::CeilingDetector>();
  o->AddComponent<game::Health>();
  o->AddComponent<Jumper>();
  return o;
}

struct MovementFixture : flowtest::SpineFixture {
  void Play() { Manager().SetState(game::GameState::Play); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
  }
};

}  // namespace movementtest
