#pragma once
// Internal: Bullet's dynamics world with the step's per-object passes cut down to the objects
// that can move. A level holds a thousand and more static colliders and a few dozen bodies and
// followers; Bullet's bounds update, its kinematic-velocity pass and both halves of its island
// pass walk every collision object at every step. Here they walk only the awake ones, in the
// world's own order, and do to each exactly what Bullet's walk would do to it, so a step's
// results stay the same to the bit.
//
// What may be left out: a static object that sleeps. WorldImpl puts every static collider to
// sleep as it adds it and only wakes nothing; Bullet never wakes a static object (activate()
// refuses them). Its bounds are updated by whoever moves it (WorldImpl::PushCollider calls
// updateSingleAabb), and its island fields are set once, to what Bullet's pass would write at
// every step.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::physics_detail {

class StepWorld final : public btDiscreteDynamicsWorld {
 public:
  StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
            btCollisionConfiguration* config);

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;

  // Every object that may be awake, in the order of the world's object list.
  const std::vector<btCollisionObject*>& Awake();

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  void Forget(btCollisionObject* object);

  std::vector<btCollisionObject*> awake_;
  std::vector<btCollisionObject*> joined_;  // added since Awake last looked
  bool reorder_ = false;  // a removal moves the world's last object into the hole it leaves
};

}  // namespace engine::physics_detail
