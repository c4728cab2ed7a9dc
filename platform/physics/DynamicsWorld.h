#pragma once
// Internal: Bullet's discrete dynamics world, with its bounds update cut to what can be stale.
#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// stepSimulation starts by updating the bounds of every active object. After a step the engine
// updates them all itself (the followers have just moved), and between steps it updates whatever
// it pushes, so when the next step starts only the bodies' bounds, which Bullet stretches over
// their predicted motion, need it again.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override {
    if (!bodiesOnly) {
      btDiscreteDynamicsWorld::updateAabbs();
      return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
      if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
  }

  // Steps with the cut update; the engine's own updates use the full one.
  void Step(btScalar timeStep) {
    bodiesOnly = true;
    stepSimulation(timeStep, 0);
    bodiesOnly = false;
  }

 private:
  bool bodiesOnly = false;
};

}  // namespace engine::physics_detail
