#include <gtest/gtest.h>

#include <optional>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

// The layer matrix decides what meets: a box falling through a trigger onto the ground lands and
// enters the trigger only where its layer collides with theirs. "Ignore Raycast" collides like
// any other layer.
TEST(PhysicsLayers, MatrixDecidesWhatMeets) {
  struct Case {
    const char* name;
    int boxLayer;
    bool meetsGround, meetsZone;
  };
  const Case cases[] = {{"all on Default", 0, true, true},
                        {"box on Ignore Raycast", Physics::kIgnoreRaycastLayer, true, true},
                        {"box layer off against the ground", 8, false, true},
                        {"box layer off against the zone", 9, true, false},
                        {"box layer off against both", 10, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsFixture f;
    const int groundLayer = 12, zoneLayer = 13;
    Physics::SetLayerCollision(8, groundLayer, false);
    Physics::SetLayerCollision(9, zoneLayer, false);
    Physics::SetLayerCollision(10, groundLayer, false);
    Physics::SetLayerCollision(10, zoneLayer, false);
    EXPECT_FALSE(Physics::LayersCollide(groundLayer, 10));
    EXPECT_EQ(Physics::LayersCollide(c.boxLayer, zoneLayer), c.meetsZone);

    GameObject* ground = f.Logged("ground", Vec3(0, -0.5f, 0));
    ground->SetLayer(groundLayer);
    ground->AddComponent<BoxCollider>(Vec3(10, 1, 10));
    GameObject* zone = f.Logged("zone", Vec3(0, 2, 0));
    zone->SetLayer(zoneLayer);
    PhysicsFixture::Trigger<BoxCollider>(zone, Vec3(2, 1, 2));
    GameObject* box = f.Logged("box", Vec3(0, 4, 0));
    box->SetLayer(c.boxLayer);
    box->AddComponent<BoxCollider>(Vec3(1.0f));
    PhysicsFixture::Body(box)->SetFreezeRotation(true);
    f.Steps(60);

    const float y = box->GetTransform().Position().y;
    if (c.meetsGround) EXPECT_NEAR(y, 0.5f, 0.05f);
    else EXPECT_LT(y, -1.0f);
    EXPECT_EQ(Count(f.events, EventKind::Enter, "box", "ground"), c.meetsGround ? 1 : 0);
    EXPECT_EQ(Count(f.events, EventKind::Trigger, "box", "zone"), c.meetsZone ? 1 : 0);
    EXPECT_EQ(Count(f.events, EventKind::Trigger, "zone", "box"), c.meetsZone ? 1 : 0);
  }
}

// A layer change, and a change of the matrix for its layer, take the collider out and put it
// back: its overlaps count as new. Changes that do not touch its layer leave them alone.
TEST(PhysicsLayers, LayerChangeMakesOverlapsNew) {
  PhysicsFixture f;
  GameObject* zone = f.Logged("zone", Vec3(0));
  PhysicsFixture::Trigger<BoxCollider>(zone, Vec3(4.0f));
  GameObject* mover = f.Logged("mover", Vec3(0));
  mover->AddComponent<SphereCollider>(0.5f);
  PhysicsFixture::Body(mover, false, true);

  struct Step {
    const char* name;
    std::function<void()> act;
    int enters;  // the mover's enters so far
  };
  const Step steps[] = {
      {"standing inside", [] {}, 1},
      {"moved to a layer that meets the zone", [&] { mover->SetLayer(5); }, 2},
      {"nothing changed", [] {}, 2},
      {"the matrix changes for layers neither is on", [] { Physics::SetLayerCollision(20, 21, false); }, 2},
      {"its layer and the zone's stop colliding", [] { Physics::SetLayerCollision(5, 0, false); }, 2},
      {"and collide again", [] { Physics::SetLayerCollision(5, 0, true); }, 3},
      {"moved to a layer the matrix keeps off the zone",
       [&] {
         Physics::SetLayerCollision(6, 0, false);
         mover->SetLayer(6);
       },
       3},
      {"back on Default", [&] { mover->SetLayer(0); }, 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    f.Steps(3);
    EXPECT_EQ(Count(f.events, EventKind::Trigger, "mover", "zone"), s.enters);
    EXPECT_EQ(Count(f.events, EventKind::Trigger, "zone", "mover"), s.enters);
  }
}

namespace {

// Looking down from y = 10 at x = 0: a box on "Ignore Raycast" (top at 6), a trigger (top at
// 4.5, never hit), a crate on layer 8 (top at 2) and the ground on Default (top at 0).
struct Stack {
  PhysicsFixture f;
  Collider* ghost = Solid("ghost", 5.5f, Physics::kIgnoreRaycastLayer);
  Collider* fog = nullptr;
  Collider* crate = Solid("crate", 1.5f, 8);
  Collider* ground = Solid("ground", -0.5f, 0);
  Stack() {
    fog = PhysicsFixture::Trigger<BoxCollider>(f.Object("fog", Vec3(0, 4, 0)), Vec3(1.0f));
  }
  Collider* Solid(const char* name, float y, int layer) {
    GameObject* o = f.Object(name, Vec3(0, y, 0));
    o->SetLayer(layer);
    return o->AddComponent<BoxCollider>(Vec3(1.0f));
  }
};

std::string NameOf(const std::optional<RaycastHit>& hit) {
  return hit && hit->collider ? hit->collider->GetGameObject().Name() : "nothing";
}

}  // namespace

// Casts take a layer mask and an exclusion set, skip triggers and return the nearest hit. An
// excluded collider counts as being on "Ignore Raycast" for that cast: a mask with that layer
// still hits it.
TEST(PhysicsCasts, LayerMaskAndExclusionSet) {
  struct Case {
    const char* name;
    uint32_t mask;
    std::vector<const char*> exclude;
    const char* hit;
    float top;  // height of the surface hit
  };
  const uint32_t layer8 = 1u << 8, defaultLayer = 1u << 0;
  const Case cases[] = {
      {"default mask skips Ignore Raycast and the trigger", Physics::kDefaultRaycastLayers, {}, "crate", 2.0f},
      {"every layer", Physics::kAllLayers, {}, "ghost", 6.0f},
      {"Default only", defaultLayer, {}, "ground", 0.0f},
      {"layer 8 only", layer8, {}, "crate", 2.0f},
      {"crate excluded", Physics::kDefaultRaycastLayers, {"crate"}, "ground", 0.0f},
      {"excluded, but the mask has Ignore Raycast", Physics::kAllLayers, {"ghost", "crate"}, "ghost", 6.0f},
      {"the only layer excluded", defaultLayer, {"ground"}, "nothing", 0.0f},
      {"no layer", 0u, {}, "nothing", 0.0f},
  };
  const Vec3 origin(0, 10, 0), down(0, -1, 0);
  const float radius = 0.25f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stack s;
    std::vector<Collider*> exclude;
    for (const char* name : c.exclude) exclude.push_back(s.f.scene.Find(name)->GetComponent<Collider>());
    const CastFilter filter{c.mask, exclude};

    const std::optional<RaycastHit> ray = Physics::Raycast(origin, down, 20.0f, filter);
    const std::optional<RaycastHit> sphere = Physics::SphereCast(origin, radius, down, 20.0f, filter);
    const std::vector<RaycastHit> all = Physics::RaycastAll(origin, down, 20.0f, filter);
    const Ray rays[] = {{origin, down}, {Vec3(50, 10, 0), down}};
    const auto array = Physics::RaycastArray(rays, 20.0f, filter);
    EXPECT_EQ(NameOf(ray), c.hit);
    EXPECT_EQ(NameOf(sphere), c.hit);
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(NameOf(array[0]), c.hit);
    EXPECT_FALSE(array[1].has_value());
    if (!ray) {
      EXPECT_TRUE(all.empty());
      continue;
    }
    EXPECT_NEAR(ray->distance, 10.0f - c.top, 1e-4f);
    EXPECT_NEAR(ray->point.y, c.top, 1e-4f);
    EXPECT_NEAR(ray->normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(sphere->distance, 10.0f - c.top - radius, 1e-3f);  // how far the centre travelled
    EXPECT_NEAR(sphere->point.y, c.top, 1e-3f);
    EXPECT_NEAR(sphere->normal.y, 1.0f, 1e-3f);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().collider.Get(), ray->collider.Get());
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].distance, all[i].distance);
    for (const RaycastHit& h : all) EXPECT_NE(h.collider.Get(), s.fog);
  }
}

// A ray against one collider hits it whatever its layer or trigger flag; the normal of any hit
// faces the origin, also from behind a one-sided mesh.
TEST(PhysicsCasts, RayAgainstOneColliderAndNormalsFacingTheOrigin) {
  Stack s;
  PhysicsFixture::FlatMesh(s.f.Object("road", Vec3(20, 0, 0)), 2.0f);
  struct Case {
    const char* name;
    std::function<std::optional<RaycastHit>()> cast;
    const char* hit;
    Vec3 normal;
    float distance;
  };
  const Vec3 down(0, -1, 0), up(0, 1, 0);
  const Case cases[] = {
      {"the ghost alone", [&] { return s.ghost->Raycast(Vec3(0, 10, 0), down, 20.0f); }, "ghost", up, 4.0f},
      {"the trigger alone", [&] { return s.fog->Raycast(Vec3(0, 10, 0), down, 20.0f); }, "fog", up, 5.5f},
      {"the crate alone, from below", [&] { return s.crate->Raycast(Vec3(0, -5, 0), up, 20.0f); }, "crate", down, 6.0f},
      {"the crate alone, missed", [&] { return s.crate->Raycast(Vec3(5, 10, 0), down, 20.0f); }, "nothing", up, 0.0f},
      {"a mesh from above", [&] { return Physics::Raycast(Vec3(20, 5, 0), down, 10.0f); }, "road", up, 5.0f},
      {"a mesh from below", [&] { return Physics::Raycast(Vec3(20, -5, 0), up, 10.0f); }, "road", down, 5.0f},
      {"a sphere cast at a mesh from below", [&] { return Physics::SphereCast(Vec3(20, -5, 0), 0.5f, up, 10.0f); },
       "road", down, 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RaycastHit> hit = c.cast();
    EXPECT_EQ(NameOf(hit), c.hit);
    if (!hit) continue;
    EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  }
}

// Game code moves and resizes things between steps; the next cast sees them where they are now,
// without waiting for a step.
TEST(PhysicsCasts, TransformMovedByGameCodeIsSeenByTheNextCast) {
  struct Case {
    const char* name;
    bool body, kinematic, child;
    std::function<void(GameObject& moved, BoxCollider& box)> change;
    float topAtX5;  // after the change, the surface under x = 5 (none: NAN)
    bool stillAtX0;
  };
  const Case cases[] = {
      {"a static collider moved", false, false, false, [](GameObject& o, BoxCollider&) { o.GetTransform().SetPosition(Vec3(5, 0, 0)); }, 0.5f, false},
      {"a dynamic body moved", true, false, false, [](GameObject& o, BoxCollider&) { o.GetTransform().SetPosition(Vec3(5, 0, 0)); }, 0.5f, false},
      {"a kinematic body moved", true, true, false, [](GameObject& o, BoxCollider&) { o.GetTransform().SetPosition(Vec3(5, 0, 0)); }, 0.5f, false},
      {"the parent of a static collider moved", false, false, true, [](GameObject& o, BoxCollider&) { o.GetTransform().SetPosition(Vec3(5, 0, 0)); }, 0.5f, false},
      {"the parent of a body's collider moved", true, false, true, [](GameObject& o, BoxCollider&) { o.GetTransform().SetPosition(Vec3(5, 0, 0)); }, 0.5f, false},
      {"a collider's centre moved", true, false, false, [](GameObject&, BoxCollider& b) { b.SetCenter(Vec3(5, 0, 0)); }, 0.5f, false},
      {"a static collider's centre moved", false, false, false, [](GameObject&, BoxCollider& b) { b.SetCenter(Vec3(5, 0, 0)); }, 0.5f, false},
      {"a box made wider", false, false, false, [](GameObject&, BoxCollider& b) { b.SetSize(Vec3(12, 1, 1)); }, 0.5f, true},
      {"an object scaled", true, false, true, [](GameObject& o, BoxCollider&) { o.GetTransform().SetLocalScale(Vec3(12, 2, 1)); }, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsFixture f;
    GameObject* moved = f.Object("moved", Vec3(0));
    GameObject* holder = c.child ? f.Object("box", Vec3(0), moved) : moved;
    auto* box = holder->AddComponent<BoxCollider>(Vec3(1.0f));
    if (c.body) PhysicsFixture::Body(moved, false, c.kinematic);
    f.Steps(2);
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.0f).has_value());
    ASSERT_FALSE(Physics::Raycast(Vec3(5, 5, 0), Vec3(0, -1, 0), 10.0f).has_value());

    c.change(*moved, *box);
    const auto atX5 = Physics::Raycast(Vec3(5, 5, 0), Vec3(0, -1, 0), 10.0f);
    ASSERT_TRUE(atX5.has_value());
    EXPECT_NEAR(atX5->point.y, c.topAtX5, 1e-4f);
    EXPECT_EQ(atX5->collider.Get(), box);
    EXPECT_EQ(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.0f).has_value(), c.stillAtX0);
    // The body keeps the place game code gave it through the next step.
    f.Steps();
    EXPECT_TRUE(Physics::Raycast(Vec3(5, 5, 0), Vec3(0, -1, 0), 10.0f).has_value());
  }
}

// The casts look only at colliders whose object moved since the last one. Colliders on one
// object come and go: a move is seen for whichever stays, one that left after its object moved is
// not looked for, and one that comes back is found where its object is now.
TEST(PhysicsCasts, AMoveIsSeenForTheCollidersThatStayOnTheObject) {
  PhysicsFixture f;
  const Vec3 down(0, -1, 0);
  auto under = [&](float x) { return Physics::Raycast(Vec3(x, 5, 0), down, 10.0f); };
  GameObject* o = f.Object("moved", Vec3(0));
  auto* box = o->AddComponent<BoxCollider>(Vec3(1.0f));
  auto* sphere = o->AddComponent<SphereCollider>();
  f.Steps();

  sphere->SetEnabled(false);
  ASSERT_TRUE(under(0).has_value());
  o->GetTransform().SetPosition(Vec3(5, 0, 0));
  auto hit = under(5);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider.Get(), box);
  EXPECT_FALSE(under(0).has_value());

  o->GetTransform().SetPosition(Vec3(10, 0, 0));
  box->SetEnabled(false);  // while its move waits for the next cast
  EXPECT_FALSE(under(10).has_value());
  EXPECT_FALSE(under(5).has_value());

  box->SetEnabled(true);
  sphere->SetEnabled(true);
  EXPECT_TRUE(under(10).has_value());
  o->GetTransform().SetPosition(Vec3(15, 0, 0));
  EXPECT_TRUE(under(15).has_value());
  EXPECT_FALSE(under(10).has_value());
  f.Steps();
  EXPECT_TRUE(under(15).has_value());
  // The scene goes with a move still waiting for a cast.
  o->GetTransform().SetPosition(Vec3(20, 0, 0));
}
