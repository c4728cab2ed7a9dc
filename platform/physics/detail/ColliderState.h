#pragma once
// Internal: a collider's Bullet side. Owned by the Collider component; the world it is registered
// with only points at it.
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/detail/ObjectInfo.h"
#include "platform/physics/detail/TriangleMeshCache.h"

namespace engine {
class Collider;
class Transform;
}

namespace engine::physics_detail {

class WorldImpl;
struct BodyState;

struct ColliderState {
  explicit ColliderState(Collider& owner);
  ~ColliderState();
  ColliderState(const ColliderState&) = delete;
  ColliderState& operator=(const ColliderState&) = delete;

  uint64_t Serial() const;
  bool IsMesh() const;
  // Static colliders and triggers are Bullet objects of their own; solid colliders of a body
  // are (part of) the body's shape.
  bool HasOwnObject() const { return attached && (owner == nullptr || trigger); }
  btCollisionObject& Object();  // made on first use
  const btConvexShape* Convex() const;  // nullptr for a mesh or no shape

  Collider& collider;
  const Transform* transform = nullptr;  // the collider's object's, set while registered
  WorldImpl* world = nullptr;  // registered with
  BodyState* owner = nullptr;  // the body it belongs to; nullptr: static

  // A mesh's triangles as Bullet reads them in place, shared by every collider with the same
  // ones (see TriangleMeshCache.h); declared before the shape that points into them.
  std::shared_ptr<const SharedTriangles> mesh;
  std::unique_ptr<btCollisionShape> shape;
  Vec3 builtScale{0.0f};  // the object's scale the shape was built for
  float boundRadius = 0;  // of a sphere about the shape's frame that holds the shape

  std::unique_ptr<btCollisionObject> object;
  ObjectInfo info;

  btTransform pose = btTransform::getIdentity();   // world pose of the shape's frame
  btTransform local = btTransform::getIdentity();  // that pose in the owner object's frame
  uint64_t seenChange = 0;  // the transform's change count last pushed
  uint64_t placedAt = 0;    // the contact tracker's count of collects when its pose or shape was last pushed
  int layer = 0;            // as attached
  uint32_t layerRow = 0;    // the layers `layer` collides with
  int childIndex = -1;      // in the owner's compound
  size_t slot = 0;          // its place in the world's list while registered (see WorldImpl::Unregister)

  bool trigger = false;     // as attached
  bool attached = false;    // placed in the world (own object added, or part of its body)
  bool inWorld = false;     // own object in the Bullet world
  bool pending = false;     // to be (re)attached at the next sync
  bool shapeDirty = true;   // rebuild the shape at the next sync
  bool poseDirty = true;    // recompute the pose at the next sync
  bool warnedUnsupported = false;
  bool flagged = false;  // on the world's list of flagged colliders
  bool listed = false;   // on a sync's list of colliders to look at
};

}  // namespace engine::physics_detail
