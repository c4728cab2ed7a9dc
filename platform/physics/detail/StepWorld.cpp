/*
 * Runs Bullet's discrete dynamics step while skipping static objects that were asleep when they
 * were sorted in. Added objects wait in joined_ until Awake() either moves them to awake_ or gives
 * a sleeping static its lasting island marks; removal clears an object from both lists. The bounds
 * update, the kinematic pass and the island manager all walk the list Awake() returns, kept in
 * world array order. The two island passes number objects by their place in that walk, so the list
 * must stay the same between them.
 */
#include "platform/physics/detail/StepWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <new>

namespace engine::physics_detail {
namespace {

// Bullet's island pass over the awake objects only. Static and kinematic objects take no part
// in islands; Bullet marks them at every step, a sleeping static one gets the same marks once
// (StepWorld::Awake).
class AwakeIslands final : public btSimulationIslandManager {
 public:
  explicit AwakeIslands(StepWorld& world) : world_(world) {}

  // Tags are dense and count only dynamic objects: dynamic, static, dynamic yields 0 and 1, and a
  // union-find of size 2. findUnions then joins the tags of touching objects, so tagging has to
  // come first.
  void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
    int index = 0;
    for (btCollisionObject* object : world_.Awake()) {
      if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
      object->setCompanionId(-1);
      object->setHitFraction(btScalar(1));
    }
    initUnionFind(index);
    findUnions(dispatcher, colWorld);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    // Counts exactly as updateActivationState did, so index is again the union-find element of
    // this object. A different order or filter would hand objects the wrong island.
    int index = 0;
    for (btCollisionObject* object : world_.Awake()) {
      if (!object->isStaticOrKinematicObject()) {
        object->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();  // where the island walk finds it
        object->setCompanionId(-1);
        ++index;
      } else {
        object->setIslandTag(-1);
        object->setCompanionId(-2);
      }
    }
  }

 private:
  StepWorld& world_;
};

}  // namespace

StepWorld::StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  // The world owns its island manager and frees it as Bullet allocated it.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(AwakeIslands), 16)) AwakeIslands(*this);
}

// Rigid bodies arrive here too, through Bullet's addRigidBody. Sorting waits for Awake(), so a
// static object put to sleep right after being added is still left out.
void StepWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  joined_.push_back(object);
}

void StepWorld::removeCollisionObject(btCollisionObject* object) {
  btDiscreteDynamicsWorld::removeCollisionObject(object);  // a body goes through removeRigidBody
  Forget(object);
}

void StepWorld::removeRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::removeRigidBody(body);
  Forget(body);
}

// Searches both lists, since an object can be removed before Awake() has ever sorted it; a pointer
// left in either would dangle. A body removed through removeCollisionObject passes here twice, and
// the second pass finds nothing to erase.
void StepWorld::Forget(btCollisionObject* object) {
  std::erase(joined_, object);
  std::erase(awake_, object);
  reorder_ = true;
}

const std::vector<btCollisionObject*>& StepWorld::Awake() {
  if (!joined_.empty()) {
    for (btCollisionObject* object : joined_) {
      // Decided once per addition. A static object left out here is not looked at again unless it
      // is removed and added back, while a sleeping dynamic one stays listed because Bullet may
      // wake it.
      if (object->isStaticObject() && !object->isActive()) {
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        object->setHitFraction(btScalar(1));
      } else {
        awake_.push_back(object);
      }
    }
    joined_.clear();
    reorder_ = true;
  }
  // With objects A, B, C, D in the world, removing B moves D into slot 1. The list still reads A,
  // C, D and must become A, D, C to match Bullet's walk.
  if (reorder_) {
    std::sort(awake_.begin(), awake_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    reorder_ = false;
  }
  return awake_;
}

void StepWorld::updateAabbs() {
  // Forcing covers sleeping statics as well, which Awake() omits, so Bullet's full walk takes
  // over. Bullet has this flag on by default; the short walk runs only once it is turned off.
  if (getForceUpdateAllAabbs()) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  for (btCollisionObject* object : Awake())
    if (object->isActive()) updateSingleAabb(object);
}

void StepWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* object : Awake()) {
    // upcast gives null for collision objects that are not rigid bodies; they have no velocities
    // to save.
    btRigidBody* body = btRigidBody::upcast(object);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);  // its velocities for the next step
  }
}

}  // namespace engine::physics_detail
