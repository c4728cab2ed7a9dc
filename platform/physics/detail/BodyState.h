#pragma once
// Internal: a rigid body's Bullet side. Owned by the Rigidbody component; the world it is
// registered with only points at it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Pose.h"
#include "platform/physics/detail/ObjectInfo.h"

namespace engine {
class Rigidbody;
class Transform;
}

namespace engine::physics_detail {

class WorldImpl;
struct ColliderState;

struct BodyState {
  explicit BodyState(Rigidbody& owner);
  ~BodyState();
  BodyState(const BodyState&) = delete;
  BodyState& operator=(const BodyState&) = delete;

  uint64_t Serial() const;
  bool IsDynamic() const { return !kinematic; }

  // The Bullet body's shape from its solid colliders, also setting `frame` and `info`: one
  // collider's own convex shape (Bullet sweeps convex shapes only, so continuous collision
  // needs it), a compound of several, or `empty`. A replaced compound goes to `retired`.
  btCollisionShape* ComposeShape(btCollisionShape& empty, bool rebuildCompound,
                                 std::vector<std::unique_ptr<btCollisionShape>>& retired);
  // The Rigidbody's mass, kinematic flag, gravity, frozen rotation and continuous collision.
  void ApplySettings(const btVector3& worldGravity);
  // Puts the Bullet body where the object is (a teleport: velocity kept, no sweep from the old
  // place). The caller updates its broadphase bounds.
  void PlaceAtObject();
  // After a step: the simulated pose to the object (not counted as a change), and the colliders
  // of the body placed with it.
  void TakeSimulatedPose();
  // After the write-back: the triggers that follow the body to its new pose.
  void MoveFollowers();

  Rigidbody& rigidbody;
  Transform* transform = nullptr;  // the body's object's, set while registered
  WorldImpl* world = nullptr;
  std::unique_ptr<btRigidBody> body;  // lives as long as the component, in the world or not
  std::unique_ptr<btCompoundShape> compound;
  ObjectInfo info;

  std::vector<ColliderState*> solids;     // by creation serial; compound child i is solids[i]
  std::vector<ColliderState*> followers;  // triggers that follow the body

  btTransform objectPose = btTransform::getIdentity();  // the object's world pose (no scale)
  btTransform frame = btTransform::getIdentity();       // the Bullet body's frame in the object's frame
  uint64_t seenChange = 0;

  bool inWorld = false;
  bool rebuild = true;   // its solid colliders changed: take it out, rebuild, put it back
  bool reshaped = false; // a solid collider's shape was replaced
  bool relaid = false;   // a solid collider moved within the body
  bool moved = false;    // game code moved the object (this sync)
  bool kinematic = false;  // as applied to Bullet (the near callback reads it)
  bool listed = false;     // on the world's list of bodies for the next sync

  Pose previous, current;  // the object's pose before and after the last step
  btVector3 velocityBefore{0, 0, 0};
};

}  // namespace engine::physics_detail
