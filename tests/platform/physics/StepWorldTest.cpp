#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/physics/detail/StepWorld.h"

using engine::physics_detail::StepWorld;

namespace {

// One world, Bullet's own or the game's, with a small level in it: a floor of sleeping static
// boxes, stacks of dynamic boxes that touch (islands of several bodies), a kinematic pusher and
// a sleeping static trigger. Both kinds are built and driven alike, call for call.
struct Level {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btBoxShape tile{btVector3(1, 0.5f, 1)};
  btBoxShape crate{btVector3(0.4f, 0.4f, 0.4f)};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;  // bodies[0] is the kinematic pusher

  explicit Level(bool stepWorld) {
    if (stepWorld) world = std::make_unique<StepWorld>(&dispatcher, &broadphase, &solver, &config);
    else world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->setForceUpdateAllAabbs(false);
    for (int x = -4; x <= 4; ++x)
      for (int z = -4; z <= 4; ++z) AddStatic(btVector3(2.0f * x, -0.5f, 2.0f * z), false);
    AddStatic(btVector3(3, 1, 3), true);
    AddBody(btVector3(-6, 0.45f, 0), 0);  // the pusher
    for (int stack = 0; stack < 3; ++stack)
      for (int level = 0; level < 3; ++level) AddBody(btVector3(-2.0f + 2.5f * stack, 0.5f + 0.85f * level, 0.1f * level), 1);
  }
  ~Level() {
    for (auto& b : bodies)
      if (b->isInWorld()) world->removeRigidBody(b.get());
    for (auto& s : statics)
      if (s->getBroadphaseHandle()) world->removeCollisionObject(s.get());
  }

  void AddStatic(const btVector3& at, bool trigger) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(trigger ? &crate : &tile);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    world->addCollisionObject(object.get());
    object->forceActivationState(ISLAND_SLEEPING);
    statics.push_back(std::move(object));
  }
  void AddBody(const btVector3& at, btScalar mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) crate.calculateLocalInertia(mass, inertia);
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &crate, inertia));
    body->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.1f * btScalar(bodies.size())), at));
    if (mass == 0) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    world->addRigidBody(body.get());
    body->forceActivationState(DISABLE_DEACTIVATION);
    bodies.push_back(std::move(body));
  }

  void Step(int step) {
    btRigidBody& pusher = *bodies[0];  // slides through the stacks, as a moving obstacle does
    btTransform pose = pusher.getWorldTransform();
    pose.getOrigin() += btVector3(0.05f, 0, 0);
    pusher.setWorldTransform(pose);
    if (step == 40) world->removeRigidBody(bodies[2].get());  // the world's last object fills its place
    if (step == 60) {  // a still tile is moved by hand, under the third stack
      btCollisionObject& tile = *statics[40];
      tile.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(3, 0.2f, 0)));
      world->updateSingleAabb(&tile);
    }
    if (step == 80) AddStatic(btVector3(-1, 0.2f, 0), false);  // one joins late, among bodies
    if (step == 90) world->removeCollisionObject(statics[3].get());
    world->stepSimulation(btScalar(1) / 60, 0);
  }
};

bool SameBits(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; }

}  // namespace

// The game's world steps a level exactly as Bullet's does: every body where Bullet puts it, to
// the bit, with the same velocities, islands, pairs and contacts, through bodies leaving (which
// reorders the world's list), a static moved by hand, and statics joining and leaving.
TEST(StepWorld, StepsALevelExactlyAsBulletsWorldDoes) {
  Level bullet(false), game(true);
  for (int step = 0; step < 150; ++step) {
    SCOPED_TRACE(step);
    bullet.Step(step);
    game.Step(step);
    ASSERT_EQ(bullet.world->getNumCollisionObjects(), game.world->getNumCollisionObjects());
    ASSERT_EQ(bullet.broadphase.getOverlappingPairCache()->getNumOverlappingPairs(),
              game.broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
    ASSERT_EQ(bullet.dispatcher.getNumManifolds(), game.dispatcher.getNumManifolds());
    for (int i = 0; i < bullet.world->getNumCollisionObjects(); ++i) {
      btCollisionObject* a = bullet.world->getCollisionObjectArray()[i];
      btCollisionObject* b = game.world->getCollisionObjectArray()[i];
      ASSERT_TRUE(SameBits(a->getWorldTransform(), b->getWorldTransform())) << "object " << i;
      ASSERT_EQ(a->getIslandTag(), b->getIslandTag()) << "object " << i;
      ASSERT_EQ(a->getCompanionId(), b->getCompanionId()) << "object " << i;
      ASSERT_EQ(a->getHitFraction(), b->getHitFraction()) << "object " << i;
      ASSERT_EQ(a->getActivationState(), b->getActivationState()) << "object " << i;
      btVector3 aMin, aMax, bMin, bMax;
      bullet.broadphase.getAabb(a->getBroadphaseHandle(), aMin, aMax);
      game.broadphase.getAabb(b->getBroadphaseHandle(), bMin, bMax);
      ASSERT_TRUE(aMin == bMin && aMax == bMax) << "object " << i;
      if (const btRigidBody* ra = btRigidBody::upcast(a)) {
        const btRigidBody* rb = btRigidBody::upcast(b);
        ASSERT_TRUE(ra->getLinearVelocity() == rb->getLinearVelocity()) << "object " << i;
        ASSERT_TRUE(ra->getAngularVelocity() == rb->getAngularVelocity()) << "object " << i;
      }
    }
  }
  // The level did what it is for: the pusher reached the stacks and bodies rest in contact.
  EXPECT_GT(game.dispatcher.getNumManifolds(), 5);
}
