#pragma once
// A small race scene for the body, course and runner tests: the game spine (game manager and
// panels, on an in-memory store), the project's physics layers, and builders for a seven-part
// runner, obstacles, pickups and rope strands. Frames are 1/60 s, so physics steps, triggers
// and sequences run as they do in the game.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "game/body/AnimationController.h"
#include "game/body/ColorChanger.h"
#include "game/body/Health.h"
#include "game/body/RopeRelease.h"
#include "game/body/RopePos.h"
#include "game/body/BodyPart.h"
#include "game/course/Distance.h"
#include "game/course/ObstacleCollider.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/ParticleRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rope/ParticleAttachment.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"
#include "tests/game/flow/SpineFixture.h"

namespace racetest {

using engine::Vec3;
using game::BodyParts;

inline constexpr int kBodyPartLayer = 8;
inline constexpr int kObstacleLayer = 9;
inline constexpr int kAddRopeLayer = 10;
inline constexpr int kRunnerLayer = 11;

// Body parts meet obstacles and pickups only; runners pass through both.
inline void SetUpLayers() {
  engine::Physics::SetLayerName(kBodyPartLayer, "BodyPart");
  engine::Physics::SetLayerName(kObstacleLayer, "Obstacle");
  engine::Physics::SetLayerName(kAddRopeLayer, "AddRope");
  engine::Physics::SetLayerName(kRunnerLayer, "Runner");
  for (int i = 0; i < engine::Physics::kLayerCount; ++i)
    engine::Physics::SetLayerCollision(kBodyPartLayer, i, i == kObstacleLayer || i == kAddRopeLayer);
  engine::Physics::SetLayerCollision(kRunnerLayer, kObstacleLayer, false);
  engine::Physics::SetLayerCollision(kRunnerLayer, kAddRopeLayer, false);
}

struct PartSpec {
  const char* name;
  BodyParts kind;
  int priority;
  Vec3 at;  // local to the runner; at least 0.4 apart, so a small obstacle touches one part
};

// Hands go first in a trim, then the legs, the head, the torso and last the chest.
inline const std::array<PartSpec, 7> kSevenParts{{
    {"RightHand", BodyParts::rightHand, 7, Vec3(0.8f, 1.2f, 0)},
    {"LeftHand", BodyParts::leftHand, 6, Vec3(-0.8f, 1.2f, 0)},
    {"RightLeg", BodyParts::rightLeg, 5, Vec3(0.3f, 0.3f, 0)},
    {"LeftLeg", BodyParts::leftLeg, 4, Vec3(-0.3f, 0.3f, 0)},
    {"Head", BodyParts::head, 3, Vec3(0, 1.9f, 0)},
    {"Torso", BodyParts::torso, 2, Vec3(0, 0.9f, 0)},
    {"Chest", BodyParts::chest, 1, Vec3(0, 1.3f, 0)},
}};

inline constexpr float kPartRadius = 0.15f;

// A strand: a rope that grows, with its first particle attached and a renderer to tint.
inline engine::Template StrandTemplate() {
  return {"Strand", [](engine::GameObject& root) {
            auto* ded = root.AddComponent<game::RopeRelease>();
            root.AddComponent<engine::Rope>(1.0f);
            root.AddComponent<engine::RopeCursor>();
            ded->particleAttachment = root.AddComponent<engine::ParticleAttachment>(nullptr, 0);
            ded->meshRenderer = root.AddComponent<engine::MeshRenderer>();
          }};
}

// The coloured burst: a one-shot that removes itself.
inline engine::Template BurstTemplate() {
  return {"Burst", [](engine::GameObject& root) {
            root.AddComponent<engine::ParticleRenderer>();
            auto* fx = root.AddComponent<engine::ParticleSystem>();
            fx->burstCount = 12;
            fx->duration = 0.1f;
            fx->lifetime = 0.5f;
            fx->destroyWhenFinished = true;
          }};
}

inline engine::Template StackTemplate() {
  return {"Stack", [](engine::GameObject& root) {
            root.AddComponent<engine::ParticleRenderer>();
            root.AddComponent<engine::ParticleSystem>()->burstCount = 5;
          }};
}

struct RunnerOptions {
  std::string name = "Player";
  bool isPlayer = true;
  int playerId = 1;
  Vec3 position{0.0f};
  std::vector<engine::Vec4> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  // The kinds to build; empty: all seven.
  std::vector<BodyParts> only;
};

struct Runner {
  engine::GameObject* root = nullptr;
  game::Health* health = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Animator* animator = nullptr;
  game::Distance* distance = nullptr;
  engine::GameObject* ball = nullptr;
  engine::ParticleSystem* footPrint = nullptr;
  std::map<BodyParts, game::BodyPart*> parts;
  std::map<BodyParts, engine::GameObject*> ropePoints;

  game::BodyPart& Part(BodyParts kind) { return *parts.at(kind); }
  // World position of a part's centre.
  Vec3 PartAt(BodyParts kind) { return parts.at(kind)->GetTransform().Position(); }
};

struct HandBuiltRaceFixture {
  engine::Engine engine{1};

  HandBuiltRaceFixture() {
    engine.SetService<engine::Storage>(std::make_shared<engine::Storage>());
    SetUpLayers();
    engine::SceneManager::Get().Register({"Game", 1, [](engine::Scene& s) { flowtest::BuildSpine(s, {}); }});
    engine::SceneManager::Get().LoadSceneNow("Game");
    Frames(1);
  }

  engine::Scene& Scene() { return *engine.ActiveScene(); }
  game::GameManager& Manager() { return *game::GameManager::Instance(); }
  void Play() { Manager().SetState(game::GameState::Play); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  double Now() { return engine.GetTime().Now(); }

  // A runner of the seven parts, standing still with gravity off, its settings all in place
  // before any of its callbacks runs.
  Runner AddRunner(const RunnerOptions& o = {}) {
    Runner r;
    engine::Scene& scene = Scene();
    engine::Scene::ConstructionScope scope(scene);
    r.root = scene.CreateObject(o.name);
    r.root->SetTag(o.isPlayer ? "Player" : "Untagged");
    r.root->SetLayer(kRunnerLayer);
    r.root->GetTransform().SetPosition(o.position);
    r.body = r.root->AddComponent<engine::Rigidbody>();
    r.body->SetUseGravity(false);
    r.body->SetFreezeRotation(true);
    r.root->AddComponent<engine::CapsuleCollider>(0.4f, 2.0f, Vec3(0, 1, 0));
    r.health = r.root->AddComponent<game::Health>();
    auto* colors = r.root->AddComponent<game::ColorChanger>();
    colors->colors = o.colors;
    colors->isPlayer = o.isPlayer;
    r.animator = r.root->AddComponent<engine::Animator>();
    r.root->AddComponent<game::AnimationController>()->animator = r.animator;
    r.distance = r.root->AddComponent<game::Distance>();
    r.distance->isPlayer = o.isPlayer;
    r.distance->leaderMarker = scene.CreateObject("Leader", r.root);

    r.ball = scene.CreateObject("Ball", r.root);
    engine::GameObject* trail = scene.CreateObject("FootPrint", r.root);
    trail->AddComponent<engine::ParticleRenderer>();
    r.footPrint = trail->AddComponent<engine::ParticleSystem>();
    r.footPrint->playOnEnable = false;
    r.footPrint->loop = true;
    r.footPrint->rate = 20.0f;

    game::Health& h = *r.health;
    h.isPlayer = o.isPlayer;
    h.playerId = o.playerId;
    h.ball = r.ball;
    h.footPrint = r.footPrint;
    h.particleRenderer = BurstTemplate();
    h.stackParticle = StackTemplate();
    for (const PartSpec& spec : kSevenParts) {
      if (!o.only.empty() && std::find(o.only.begin(), o.only.end(), spec.kind) == o.only.end()) continue;
      engine::GameObject* point = scene.CreateObject(std::string("RopePoint") + spec.name, r.root);
      point->GetTransform().SetLocalPosition(spec.at + Vec3(0, 0, -0.5f));
      point->AddComponent<game::RopePos>();
      engine::GameObject* po = scene.CreateObject(spec.name, r.root);
      po->SetLayer(kBodyPartLayer);
      po->GetTransform().SetLocalPosition(spec.at);
      po->AddComponent<engine::SphereCollider>(kPartRadius)->SetTrigger(true);
      auto* part = po->AddComponent<game::BodyPart>();
      part->health = r.health;
      part->priority = spec.priority;
      part->bodyParts = spec.kind;
      part->ropePos = point;
      part->rope = StrandTemplate();
      h.bodyParts.push_back(part);
      r.parts[spec.kind] = part;
      r.ropePoints[spec.kind] = point;
    }
    // The ball starts at the size of the whole body, as a runner template sets it.
    const float n = static_cast<float>(h.bodyParts.size());
    r.ball->GetTransform().SetLocalScale(Vec3((n + 2.0f) * (1.0f / n)));
    return r;
  }

  // A fresh obstacle (lastPlayer 0): a small trigger sphere tagged "Obstacle".
  game::ObstacleCollider* AddObstacle(Vec3 at, float radius = 0.05f) {
    engine::Scene& scene = Scene();
    engine::Scene::ConstructionScope scope(scene);
    engine::GameObject* o = scene.CreateObject("Obstacle");
    o->SetTag("Obstacle");
    o->SetLayer(kObstacleLayer);
    o->GetTransform().SetPosition(at);
    o->AddComponent<engine::SphereCollider>(radius)->SetTrigger(true);
    return o->AddComponent<game::ObstacleCollider>();
  }

  engine::GameObject* AddPickup(Vec3 at) {
    engine::Scene& scene = Scene();
    engine::Scene::ConstructionScope scope(scene);
    engine::GameObject* o = scene.CreateObject("Pickup");
    o->SetTag("AddRope");
    o->SetLayer(kAddRopeLayer);
    o->GetTransform().SetPosition(at);
    o->AddComponent<engine::SphereCollider>(0.05f)->SetTrigger(true);
    return o;
  }

  // Knocks one part off the real way: an obstacle appears on it and the next physics step
  // reports the overlap.
  void Knock(Runner& r, BodyParts kind) {
    AddObstacle(r.PartAt(kind));
    Frames(2);
  }

  std::vector<engine::GameObject*> Named(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : Scene().PreOrder())
      if (o->Name() == name && !o->IsMarkedForDestroy()) out.push_back(o);
    return out;
  }
};

}  // namespace racetest
