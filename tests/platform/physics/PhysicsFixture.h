#pragma once
// A small scene for physics tests: a real engine stepping through its frame loop, helpers that
// build bodies and colliders, and a component that writes down every contact callback.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physicstest {

enum class EventKind { Trigger, Enter, Stay };

struct Event {
  uint64_t step;
  EventKind kind;
  std::string self;   // the receiving component's object
  std::string other;  // the other collider's object
  std::vector<engine::ContactPoint> contacts;
};

// Writes down the contact callbacks its object receives.
class ContactLog : public engine::Component {
 public:
  explicit ContactLog(std::vector<Event>& events) : events_(events) {}
  std::function<void(engine::Collider& other)> onTrigger;
  std::function<void(const engine::Collision& collision)> onCollision;

  void TriggerEnter(engine::Collider& other) override {
    Add(EventKind::Trigger, other, {});
    if (onTrigger) onTrigger(other);
  }
  void CollisionEnter(const engine::Collision& c) override {
    Add(EventKind::Enter, *c.collider, {c.contacts.begin(), c.contacts.end()});
    if (onCollision) onCollision(c);
  }
  void CollisionStay(const engine::Collision& c) override {
    Add(EventKind::Stay, *c.collider, {c.contacts.begin(), c.contacts.end()});
    if (onCollision) onCollision(c);
  }

 private:
  void Add(EventKind kind, engine::Collider& other, std::vector<engine::ContactPoint> contacts) {
    const uint64_t step = engine::PhysicsWorld::Of(GetScene()).StepCount();
    events_.push_back({step, kind, GetGameObject().Name(), other.GetGameObject().Name(), std::move(contacts)});
  }
  std::vector<Event>& events_;
};

inline int Count(const std::vector<Event>& events, EventKind kind, const std::string& self, const std::string& other) {
  int n = 0;
  for (const Event& e : events) n += e.kind == kind && e.self == self && e.other == other;
  return n;
}

struct PhysicsFixture {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("physics", 0);
  std::vector<Event> events;

  engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(scene); }

  // One frame of exactly one fixed step, through the engine's frame loop.
  void Steps(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
  }

  engine::GameObject* Object(const std::string& name, engine::Vec3 position, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    o->GetTransform().SetPosition(position);
    return o;
  }
  // An object whose contact callbacks go to `events`.
  engine::GameObject* Logged(const std::string& name, engine::Vec3 position, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = Object(name, position, parent);
    o->AddComponent<ContactLog>(events);
    return o;
  }
  static engine::Rigidbody* Body(engine::GameObject* o, bool gravity = true, bool kinematic = false) {
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(gravity);
    rb->SetKinematic(kinematic);
    return rb;
  }
  // A runner's body: a capsule of height 2 and radius 0.5 on a body with frozen rotation.
  static engine::Rigidbody* Runner(engine::GameObject* o, bool gravity = true) {
    o->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
    auto* rb = Body(o, gravity);
    rb->SetFreezeRotation(true);
    return rb;
  }
  template <class T, class... A>
  static T* Trigger(engine::GameObject* o, A&&... args) {
    T* c = o->AddComponent<T>(std::forward<A>(args)...);
    c->SetTrigger(true);
    return c;
  }
  // A flat square of two triangles in the object's XZ plane, facing +Y: one-sided road data.
  static engine::MeshCollider* FlatMesh(engine::GameObject* o, float half) {
    auto* mesh = o->AddComponent<engine::MeshCollider>();
    mesh->SetMesh({{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}}, {0, 2, 1, 0, 3, 2});
    return mesh;
  }
};

}  // namespace physicstest
