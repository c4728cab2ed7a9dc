// A reload makes a fresh world on Bullet's kept pools, dispatcher, broadphase and solver, and on
// triangles shared from the last loads: nothing of one world may reach the next. And colliders
// leave a world in whatever order their scene lets them go.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/detail/TriangleMeshCache.h"
#include "platform/physics/detail/WorldImpl.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

std::string Exact(Vec3 v) {
  char s[96];
  std::snprintf(s, sizeof s, "(%a %a %a)", static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
  return s;
}

// What one play of the little course below did, bit for bit.
struct Record {
  std::vector<std::string> lines;
  bool operator==(const Record&) const = default;
};

// A small course as a level has it: a road mesh, walls, a trigger across the road, runners
// dropped onto it and pushed along into a wall, a ball, then rays across all of it.
Record PlayCourse(Engine& engine) {
  Scene& scene = engine.ReplaceScene("course", 0);
  std::vector<Event> events;
  auto object = [&](const std::string& name, Vec3 at) {
    GameObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(at);
    o->AddComponent<ContactLog>(events);
    return o;
  };
  PhysicsFixture::FlatMesh(object("road", Vec3(0)), 20.0f);
  for (int i = 0; i < 6; ++i) {
    object("wall " + std::to_string(i), Vec3(i % 2 ? 4.0f : -4.0f, 1.0f, -15.0f + 6.0f * static_cast<float>(i)))
        ->AddComponent<BoxCollider>(Vec3(1.0f, 2.0f, 5.0f));
  }
  object("end wall", Vec3(0, 1, 12))->AddComponent<BoxCollider>(Vec3(10, 2, 1));
  PhysicsFixture::Trigger<BoxCollider>(object("gate", Vec3(0, 1, 0)), Vec3(10, 3, 1));
  std::vector<Rigidbody*> runners;
  for (int i = 0; i < 3; ++i)
    runners.push_back(PhysicsFixture::Runner(object("runner " + std::to_string(i), Vec3(-2.0f + 2.0f * static_cast<float>(i), 1.2f, -12.0f))));
  GameObject* ball = object("ball", Vec3(0.5f, 4.0f, -5.0f));
  ball->AddComponent<SphereCollider>(0.5f);
  PhysicsFixture::Body(ball);

  PhysicsWorld& world = PhysicsWorld::Of(scene);
  for (int step = 0; step < 90; ++step) {
    for (size_t i = 0; i < runners.size(); ++i)
      runners[i]->SetVelocity(Vec3(0.4f * static_cast<float>(i) - 0.4f, runners[i]->Velocity().y, 9.0f));
    engine.RunFrame(0.02);
  }
  Record r;
  for (const Event& e : events) {
    std::string line = std::to_string(e.step) + " " + std::to_string(static_cast<int>(e.kind)) + " " + e.self + " " + e.other;
    for (const ContactPoint& p : e.contacts) line += " " + Exact(p.point) + Exact(p.normal);
    r.lines.push_back(line);
  }
  for (Rigidbody* rb : runners) r.lines.push_back("at " + Exact(rb->GetTransform().Position()));
  r.lines.push_back("ball " + Exact(ball->GetTransform().Position()));
  for (int i = 0; i < 8; ++i) {
    const Vec3 from(-6.0f, 0.5f + 0.2f * static_cast<float>(i), -14.0f + 3.0f * static_cast<float>(i));
    auto hit = world.Raycast(from, glm::normalize(Vec3(1.0f, -0.05f, 0.3f)), 30.0f);
    r.lines.push_back(hit ? "hit " + hit->collider->GetGameObject().Name() + " " + Exact(hit->point) : "miss");
  }
  // The broadphase's ids and the order of Bullet's objects: a pair cache ordered by ids carried
  // over from an earlier world would order this world's pairs differently.
  const btCollisionObjectArray& objects = world.Impl().Bullet().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    r.lines.push_back("proxy " + std::to_string(objects[i]->getBroadphaseHandle()->m_uniqueId));
  return r;
}

TEST(WorldReuse, ACourseAfterFiftyReloadsPlaysAsInTheFirstWorld) {
  Record first, afterOne, afterFifty, fresh;
  {
    Engine engine{1};
    first = PlayCourse(engine);
    for (int reload = 1; reload <= 50; ++reload) {
      Record r = PlayCourse(engine);
      if (reload == 1) afterOne = r;
      if (reload == 50) afterFifty = r;
    }
  }
  {
    Engine engine{1};  // an engine that never had another world
    fresh = PlayCourse(engine);
  }
  ASSERT_GT(first.lines.size(), 20u);
  EXPECT_EQ(afterOne, first);
  EXPECT_EQ(afterFifty, first);
  EXPECT_EQ(fresh, first);
}

// Bullet's kept set goes back to a fresh one's state when it is lent again.
TEST(WorldReuse, AKeptSetIsResetAndASetStillInUseIsNotKept) {
  physics_detail::BulletKits kits;
  std::unique_ptr<physics_detail::BulletKit> kit = kits.Take();
  btDbvtBroadphase& bp = *kit->broadphase;
  btCollisionObject object;
  btSphereShape sphere(1.0f);
  object.setCollisionShape(&sphere);
  {
    btCollisionWorld world(kit->dispatcher.get(), kit->broadphase.get(), kit->config.get());
    world.addCollisionObject(&object);
    world.performDiscreteCollisionDetection();
    EXPECT_FALSE(kit->Empty());
    world.removeCollisionObject(&object);
  }
  EXPECT_GT(bp.m_gid, 0);
  btDbvtBroadphase* kept = kit->broadphase.get();
  kits.GiveBack(std::move(kit));
  ASSERT_TRUE(kits.HasSpare());
  kit = kits.Take();
  EXPECT_EQ(kit->broadphase.get(), kept);
  EXPECT_EQ(kit->broadphase->m_gid, 0);
  EXPECT_EQ(kit->broadphase->m_stageCurrent, 0);
  EXPECT_EQ(kit->broadphase->getOverlappingPairCache()->getNumOverlappingPairs(), 0);
  EXPECT_FALSE(kits.HasSpare());

  // Only an empty set is kept: one with an object still in its broadphase is not.
  btCollisionWorld world(kit->dispatcher.get(), kit->broadphase.get(), kit->config.get());
  world.addCollisionObject(&object);
  EXPECT_FALSE(kit->Empty());
  world.removeCollisionObject(&object);
  EXPECT_TRUE(kit->Empty());
}

// Colliders leave in creation order, backwards, shuffled, a few at a time between steps: the
// world keeps count, rays find exactly the colliders left, and new ones join as before.
TEST(WorldTeardown, CollidersLeaveInAnyOrder) {
  enum class Order { Creation, Reverse, Shuffled, OddsThenEvens };
  const struct {
    const char* name;
    Order order;
    int stepEvery;  // a step after this many leave (0: none until all have gone)
  } cases[] = {{"creation order", Order::Creation, 0},
               {"reverse order", Order::Reverse, 0},
               {"shuffled, steps between", Order::Shuffled, 3},
               {"odd ones first, a step after each", Order::OddsThenEvens, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsFixture f;
    // A row of boxes along x, a body with colliders on its children, a trigger.
    std::vector<Collider*> row;
    for (int i = 0; i < 40; ++i)
      row.push_back(f.Object("box " + std::to_string(i), Vec3(2.0f * static_cast<float>(i), 0, 0))->AddComponent<BoxCollider>(Vec3(1.0f)));
    GameObject* body = f.Object("body", Vec3(0, 10, 0));
    PhysicsFixture::Body(body, false);
    for (int i = 0; i < 3; ++i)
      f.Object("part " + std::to_string(i), Vec3(static_cast<float>(i), 10, 0), body)->AddComponent<BoxCollider>(Vec3(0.5f));
    PhysicsFixture::Trigger<BoxCollider>(f.Object("trigger", Vec3(0, 20, 0)), Vec3(1.0f));
    f.Steps(2);
    ASSERT_EQ(f.World().ColliderCount(), 44u);
    ASSERT_EQ(f.World().BulletObjectCount(), 42u);  // the row, the body, the trigger

    std::vector<int> order(row.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (c.order == Order::Reverse) std::reverse(order.begin(), order.end());
    if (c.order == Order::Shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(7));
    if (c.order == Order::OddsThenEvens)
      std::stable_partition(order.begin(), order.end(), [](int i) { return i % 2 == 1; });
    // Keep the last five of the order; the rest leave.
    std::vector<int> kept(order.end() - 5, order.end());
    order.resize(order.size() - 5);
    int left = 0;
    for (int i : order) {
      row[static_cast<size_t>(i)]->SetEnabled(false);
      ++left;
      if (c.stepEvery > 0 && left % c.stepEvery == 0) f.Steps();
    }
    f.Steps();
    EXPECT_EQ(f.World().ColliderCount(), 44u - order.size());
    EXPECT_EQ(f.World().BulletObjectCount(), 42u - order.size());
    // A ray along the row meets the nearest box still there, and nothing else.
    std::sort(kept.begin(), kept.end());
    std::vector<RaycastHit> hits = f.World().RaycastAll(Vec3(-5, 0, 0), Vec3(1, 0, 0), 100.0f);
    ASSERT_EQ(hits.size(), kept.size());
    for (size_t i = 0; i < hits.size(); ++i)
      EXPECT_EQ(hits[i].collider.Get(), row[static_cast<size_t>(kept[i])]) << "hit " << i;
    // A collider that joins now is found, and counted.
    f.Object("late", Vec3(-2, 0, 0))->AddComponent<BoxCollider>(Vec3(1.0f));
    auto first = f.World().Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 100.0f);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->collider->GetGameObject().Name(), "late");
    EXPECT_EQ(f.World().ColliderCount(), 45u - order.size());
    // So is an old one that comes back, in its place by creation among those left.
    const int back = order.front();
    row[static_cast<size_t>(back)]->SetEnabled(true);
    kept.push_back(back);
    std::sort(kept.begin(), kept.end());
    hits = f.World().RaycastAll(Vec3(-1, 0, 0), Vec3(1, 0, 0), 100.0f);
    ASSERT_EQ(hits.size(), kept.size());
    for (size_t i = 0; i < hits.size(); ++i)
      EXPECT_EQ(hits[i].collider.Get(), row[static_cast<size_t>(kept[i])]) << "hit " << i << " after the return";
    EXPECT_EQ(f.World().ColliderCount(), 46u - order.size());
    f.Steps();
    EXPECT_EQ(f.World().BulletObjectCount(), 44u - order.size());  // the row left, the late box, body, trigger
  }
}

// Equal triangles are built once and shared; a mesh no load has used for a few worlds goes.
TEST(MeshTriangles, EqualMeshesShareOneBuildAndOldOnesGo) {
  Engine engine{1};
  auto& cache = engine.Service<physics_detail::TriangleMeshCache>();
  {
    Scene& scene = engine.ReplaceScene("meshes", 0);
    for (float x : {-40.0f, 40.0f}) {
      GameObject* o = scene.CreateObject("road");
      o->GetTransform().SetPosition(Vec3(x, 0, 0));
      PhysicsFixture::FlatMesh(o, 10.0f);
    }
    GameObject* big = scene.CreateObject("big road");
    big->GetTransform().SetPosition(Vec3(0, 0, 100));
    big->GetTransform().SetLocalScale(Vec3(2.0f));  // scale is part of the triangles
    PhysicsFixture::FlatMesh(big, 10.0f);
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    world.SyncTransforms();
    EXPECT_EQ(cache.Size(), 2u);
    for (Vec3 at : {Vec3(-40, 5, 3), Vec3(40, 5, 3), Vec3(15, 5, 100)}) {
      auto hit = world.Raycast(at, Vec3(0, -1, 0), 10.0f);
      ASSERT_TRUE(hit.has_value());
      EXPECT_FLOAT_EQ(hit->distance, 5.0f);
      EXPECT_FLOAT_EQ(hit->normal.y, 1.0f);
    }
    EXPECT_FALSE(world.Raycast(Vec3(-40, 5, 12), Vec3(0, -1, 0), 10.0f).has_value());  // past its edge
  }
  for (uint64_t i = 0; i <= physics_detail::TriangleMeshCache::kKeptWorlds; ++i) {
    Scene& empty = engine.ReplaceScene("empty", 0);
    PhysicsWorld::Of(empty);
    if (i + 1 == physics_detail::TriangleMeshCache::kKeptWorlds) {
      EXPECT_EQ(cache.Size(), 2u) << "kept for the loads right after";
    }
  }
  EXPECT_EQ(cache.Size(), 0u);
}

}  // namespace
