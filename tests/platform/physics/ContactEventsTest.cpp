#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

enum class Shape { Box, Sphere, Capsule };

void AddShape(GameObject* o, Shape shape) {
  switch (shape) {
    case Shape::Box: o->AddComponent<BoxCollider>(Vec3(1.0f)); break;
    case Shape::Sphere: o->AddComponent<SphereCollider>(0.5f); break;
    case Shape::Capsule: o->AddComponent<CapsuleCollider>(0.5f, 2.0f); break;
  }
}

}  // namespace

// A body dropped onto the ground: one enter on each side, then a stay on every later step while
// it rests there, never a second enter.
TEST(PhysicsContacts, EnterThenStayAcrossSteps) {
  struct Case {
    const char* name;
    Shape shape;
    bool meshGround;
    float slide;  // speed along the ground, set each step as a walker would
  };
  const Case cases[] = {{"box on box", Shape::Box, false, 0.0f},
                        {"sphere on box", Shape::Sphere, false, 0.0f},
                        {"capsule on box", Shape::Capsule, false, 0.0f},
                        {"box on mesh", Shape::Box, true, 0.0f},
                        {"capsule on mesh", Shape::Capsule, true, 0.0f},
                        {"capsule sliding on box", Shape::Capsule, false, 10.0f},
                        {"capsule sliding on mesh", Shape::Capsule, true, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsFixture f;
    GameObject* ground = f.Logged("ground", Vec3(0, -0.5f, 0));
    if (c.meshGround) {
      ground->GetTransform().SetPosition(Vec3(0));
      PhysicsFixture::FlatMesh(ground, 30.0f);
    } else {
      ground->AddComponent<BoxCollider>(Vec3(60, 1, 60));
    }
    GameObject* body = f.Logged("body", Vec3(0, 1.5f, -10));  // a slide crosses the mesh's inner edge at z = 0
    AddShape(body, c.shape);
    Rigidbody* rb = PhysicsFixture::Body(body);
    rb->SetFreezeRotation(true);
    for (int i = 0; i < 100; ++i) {
      if (c.slide > 0.0f) rb->SetVelocity(Vec3(0, rb->Velocity().y, c.slide));
      f.Steps();
    }

    for (const char* self : {"body", "ground"}) {
      const char* other = std::string(self) == "body" ? "ground" : "body";
      std::vector<Event> mine;
      for (const Event& e : f.events)
        if (e.self == self && e.other == other) mine.push_back(e);
      ASSERT_FALSE(mine.empty()) << self;
      EXPECT_EQ(mine.front().kind, EventKind::Enter) << self;
      EXPECT_EQ(Count(f.events, EventKind::Enter, self, other), 1) << self;
      // After the landing, one stay per step up to the last one.
      for (size_t i = 1; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i].kind, EventKind::Stay) << self << " event " << i;
        EXPECT_EQ(mine[i].step, mine[i - 1].step + 1) << self << " event " << i;
      }
      EXPECT_EQ(mine.back().step, f.World().StepCount()) << self;
      EXPECT_FALSE(mine.front().contacts.empty()) << self;
    }
  }
}

// The contact normal a receiver gets points from the other collider towards the receiver.
TEST(PhysicsContacts, NormalsPointAtTheReceiver) {
  const Vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 d : directions) {
    SCOPED_TRACE(testing::Message() << "moving along " << d.x << "," << d.y << "," << d.z);
    PhysicsFixture f;
    // A wall ahead of a ball thrown at it.
    GameObject* wall = f.Logged("wall", d * 3.0f);
    wall->AddComponent<BoxCollider>(Vec3(4.0f));
    GameObject* ball = f.Logged("ball", Vec3(0));
    ball->AddComponent<SphereCollider>(0.5f);
    Rigidbody* rb = PhysicsFixture::Body(ball, false);
    rb->SetVelocity(d * 5.0f);
    f.Steps(30);

    int checked = 0;
    for (const Event& e : f.events) {
      ASSERT_NE(e.kind, EventKind::Trigger);
      for (const ContactPoint& p : e.contacts) {
        const Vec3 towardsReceiver = e.self == "ball" ? -d : d;
        EXPECT_GT(glm::dot(p.normal, towardsReceiver), 0.99f) << e.self << " at step " << e.step;
        EXPECT_LE(p.separation, 0.0f);
        ++checked;
      }
    }
    EXPECT_GT(Count(f.events, EventKind::Enter, "ball", "wall"), 0);
    EXPECT_GT(Count(f.events, EventKind::Enter, "wall", "ball"), 0);
    EXPECT_GT(checked, 0);
  }
}

namespace {

// A kinematic probe whose trigger overlaps two static triggers, a and b, made in that order,
// so each step's snapshot holds (probe, a) before (probe, b).
struct ProbeScene {
  PhysicsFixture f;
  GameObject* probe = f.Logged("probe", Vec3(0));
  GameObject* a = f.Logged("a", Vec3(0.5f, 0, 0));
  GameObject* b = f.Logged("b", Vec3(-0.5f, 0, 0));
  ProbeScene() {
    PhysicsFixture::Trigger<BoxCollider>(probe, Vec3(1.0f));
    PhysicsFixture::Body(probe, false, true);
    PhysicsFixture::Trigger<BoxCollider>(a, Vec3(1.0f));
    PhysicsFixture::Trigger<BoxCollider>(b, Vec3(1.0f));
  }
  ContactLog& ProbeLog() { return *probe->GetComponent<ContactLog>(); }
  // When the probe hears of a, do something.
  void OnProbeMeetsA(std::function<void()> act) {
    ProbeLog().onTrigger = [act](Collider& other) {
      if (other.GetGameObject().Name() == "a") act();
    };
  }
};

}  // namespace

// Events are re-checked before each delivery: a disabled collider, or one whose object is
// inactive or being destroyed, gives none, also when an earlier callback of the same step
// caused it. A collider enabled again overlaps anew.
TEST(PhysicsContacts, NoEventForADisabledColliderOrADestroyedObject) {
  struct Case {
    const char* name;
    std::function<void(ProbeScene&)> before;  // before the first step
    std::function<void(ProbeScene&)> later;   // after three steps
    int probeA, aProbe, probeB, bProbe;       // enters over six steps
  };
  const Case cases[] = {
      {"nothing done", nullptr, nullptr, 1, 1, 1, 1},
      {"a's collider disabled", [](ProbeScene& s) { s.a->GetComponent<BoxCollider>()->SetEnabled(false); }, nullptr, 0,
       0, 1, 1},
      {"a's object deactivated", [](ProbeScene& s) { s.a->SetActive(false); }, nullptr, 0, 0, 1, 1},
      {"a's object destroyed", [](ProbeScene& s) { s.f.scene.Destroy(s.a); }, nullptr, 0, 0, 1, 1},
      {"b destroyed by the probe's callback for a",
       [](ProbeScene& s) { s.OnProbeMeetsA([&s] { s.f.scene.Destroy(s.b); }); }, nullptr, 1, 1, 0, 0},
      {"b's collider disabled by the probe's callback for a",
       [](ProbeScene& s) { s.OnProbeMeetsA([&s] { s.b->GetComponent<BoxCollider>()->SetEnabled(false); }); }, nullptr,
       1, 1, 0, 0},
      {"the probe destroyed by its own callback for a",
       [](ProbeScene& s) { s.OnProbeMeetsA([&s] { s.f.scene.Destroy(s.probe); }); }, nullptr, 1, 0, 0, 0},
      {"a's collider disabled, later enabled again",
       [](ProbeScene& s) { s.a->GetComponent<BoxCollider>()->SetEnabled(false); },
       [](ProbeScene& s) { s.a->GetComponent<BoxCollider>()->SetEnabled(true); }, 1, 1, 1, 1},
      {"a's collider disabled and enabled again while overlapping", nullptr,
       [](ProbeScene& s) {
         s.a->GetComponent<BoxCollider>()->SetEnabled(false);
         s.a->GetComponent<BoxCollider>()->SetEnabled(true);
       },
       2, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeScene s;
    if (c.before) c.before(s);
    s.f.Steps(3);
    if (c.later) c.later(s);
    s.f.Steps(3);
    EXPECT_EQ(Count(s.f.events, EventKind::Trigger, "probe", "a"), c.probeA);
    EXPECT_EQ(Count(s.f.events, EventKind::Trigger, "a", "probe"), c.aProbe);
    EXPECT_EQ(Count(s.f.events, EventKind::Trigger, "probe", "b"), c.probeB);
    EXPECT_EQ(Count(s.f.events, EventKind::Trigger, "b", "probe"), c.bProbe);
  }
}

// An object destroyed in a contact callback stays in the world until the end of the frame, but
// the frame's later steps give it no events.
TEST(PhysicsContacts, DestroyedObjectGetsNoEventsInTheFramesLaterSteps) {
  PhysicsFixture f;
  GameObject* ground = f.Logged("ground", Vec3(0, -0.5f, 0));
  ground->AddComponent<BoxCollider>(Vec3(10, 1, 10));
  GameObject* box = f.Logged("box", Vec3(0, 0.5f, 0));
  box->AddComponent<BoxCollider>(Vec3(1.0f));
  PhysicsFixture::Body(box);
  f.Steps(10);  // resting: a stay for each side every step
  ASSERT_EQ(f.events.back().kind, EventKind::Stay);

  f.events.clear();
  ground->GetComponent<ContactLog>()->onCollision = [&](const Collision& c) { f.scene.Destroy(&c.collider->GetGameObject()); };
  f.engine.RunFrame(0.04);  // two steps
  ASSERT_EQ(f.World().StepCount(), 12u);
  // The ground heard of the box once, in the first step; the box heard nothing after that.
  ASSERT_EQ(f.events.size(), 1u);
  EXPECT_EQ(f.events[0].self, "ground");
  EXPECT_EQ(f.events[0].step, 11u);
  f.Steps(2);
  EXPECT_EQ(f.events.size(), 1u);
  EXPECT_EQ(f.World().ColliderCount(), 1u);
}
