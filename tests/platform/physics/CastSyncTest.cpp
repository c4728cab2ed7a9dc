#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

// Casts down at x = 5, changes the scene, and casts again, all inside one fixed step: as runners
// do when one turns between two others' ground rays.
class TwoCasts : public Component {
 public:
  std::function<void()> change;
  std::optional<RaycastHit> first, second;
  bool ran = false;

  void EachStep() override {
    if (ran) return;
    ran = true;
    first = Cast();
    change();
    second = Cast();
  }

  static std::optional<RaycastHit> Cast() { return Physics::Raycast(Vec3(5, 5, 0), Vec3(0, -1, 0), 10.0f); }
};

}  // namespace

// Between two casts of one step nothing is synced by the world's step; the second cast still
// sees every change made after the first, whether the object is static, a body, or a child of
// one, and whether its place, its collider or its layer changed.
TEST(PhysicsCasts, AChangeBetweenTwoCastsOfOneStepIsSeenByTheSecond) {
  struct Case {
    const char* name;
    float startX;  // where the object stands before the change
    bool body, childCollider;
    std::function<void(GameObject& object, BoxCollider& box)> change;
    float firstTop, secondTop;  // the surface hit at x = 5 (none: NAN)
  };
  const float none = NAN;
  const Case cases[] = {
      {"a static collider moved", 0, false, false, [](GameObject& o, BoxCollider&) { o.GetTransform().SetPosition(Vec3(5, 0, 0)); }, none, 0.5f},
      {"a body moved", 0, true, false, [](GameObject& o, BoxCollider&) { o.GetTransform().SetPosition(Vec3(5, 0, 0)); }, none, 0.5f},
      {"a body moved whose collider is on a child", 0, true, true, [](GameObject& o, BoxCollider&) { o.GetTransform().SetPosition(Vec3(5, 0, 0)); }, none, 0.5f},
      {"a body raised", 5, true, false, [](GameObject& o, BoxCollider&) { o.GetTransform().SetPosition(Vec3(5, 1, 0)); }, 0.5f, 1.5f},
      {"a collider's centre moved", 0, false, false, [](GameObject&, BoxCollider& b) { b.SetCenter(Vec3(5, 0, 0)); }, none, 0.5f},
      {"a collider made taller", 5, true, false, [](GameObject&, BoxCollider& b) { b.SetSize(Vec3(1, 3, 1)); }, 0.5f, 1.5f},
      {"a collider switched off", 5, false, false, [](GameObject&, BoxCollider& b) { b.SetEnabled(false); }, 0.5f, none},
      {"an object put on Ignore Raycast", 5, true, false, [](GameObject& o, BoxCollider&) { o.SetLayer(Physics::kIgnoreRaycastLayer); }, 0.5f, none},
      {"nothing changed", 5, true, true, [](GameObject&, BoxCollider&) {}, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsFixture f;
    GameObject* object = f.Object("object", Vec3(c.startX, 0, 0));
    GameObject* holder = c.childCollider ? f.Object("collider", Vec3(c.startX, 0, 0), object) : object;
    auto* box = holder->AddComponent<BoxCollider>(Vec3(1.0f));
    if (c.body) PhysicsFixture::Body(object, false, true);
    f.Steps(2);
    auto* casts = f.Object("caster", Vec3(0, 10, 0))->AddComponent<TwoCasts>();
    casts->change = [&] { c.change(*object, *box); };
    f.Steps();
    ASSERT_TRUE(casts->ran);
    for (const auto& [hit, top] : {std::pair{casts->first, c.firstTop}, std::pair{casts->second, c.secondTop}}) {
      ASSERT_EQ(hit.has_value(), !std::isnan(top));
      if (hit) {
        EXPECT_NEAR(hit->point.y, top, 1e-4f);
        EXPECT_EQ(hit->collider.Get(), box);
      }
    }
  }
}

// A still collider that has sat asleep for many steps and is then moved by game code is found at
// its new place in the next step: by a ray there, by a body resting on that spot, and no longer
// at the old place.
TEST(PhysicsCasts, AStillColliderMovedAfterLongRestIsFoundWhereItWent) {
  PhysicsFixture f;
  GameObject* block = f.Object("block", Vec3(0, 0, 0));
  block->AddComponent<BoxCollider>(Vec3(1, 1, 1));
  GameObject* ball = f.Logged("ball", Vec3(5, 0.3f, 0));  // hangs where the block goes
  ball->AddComponent<SphereCollider>(0.5f);
  PhysicsFixture::Body(ball, false);
  f.Steps(30);
  // Cast up from below: the block's underside comes before the ball's.
  ASSERT_TRUE(Physics::Raycast(Vec3(0, -5, 0), Vec3(0, 1, 0), 10.0f).has_value());
  EXPECT_EQ(Count(f.events, EventKind::Enter, "ball", "block"), 0);

  block->GetTransform().SetPosition(Vec3(5, 0, 0));
  f.Steps(1);
  const auto there = Physics::Raycast(Vec3(5, -5, 0), Vec3(0, 1, 0), 10.0f);
  ASSERT_TRUE(there.has_value());
  EXPECT_EQ(&there->collider->GetGameObject(), block);
  EXPECT_FALSE(Physics::Raycast(Vec3(0, -5, 0), Vec3(0, 1, 0), 10.0f).has_value());
  EXPECT_EQ(Count(f.events, EventKind::Enter, "ball", "block"), 1);
}
