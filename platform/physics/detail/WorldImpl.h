#pragma once
// Internal: the Bullet world of one scene and the bookkeeping that keeps it in step with the
// scene's colliders and bodies.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/detail/BulletKit.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/PairFilter.h"
#include "platform/physics/detail/TriangleMeshCache.h"
#include "platform/physics/detail/WatchedTransform.h"

namespace engine {
class GameObject;
class PhysicsSettings;
class Scene;
}  // namespace engine

namespace engine::physics_detail {

struct BodyState;
struct ColliderState;

class WorldImpl {
 public:
  explicit WorldImpl(Scene& scene);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  Scene& GetScene() const { return scene_; }
  btDiscreteDynamicsWorld& Bullet() { return *world_; }
  // False once the world is gone: event delivery checks it after every callback.
  const std::shared_ptr<bool>& AliveFlag() const { return alive_; }

  // Components join when enabled and active and leave when disabled, deactivated or destroyed.
  // Leaving takes their Bullet objects out at once; joining waits for the next sync, so Bullet
  // objects are only ever added between steps, in creation order.
  void Register(ColliderState& collider);
  void Unregister(ColliderState& collider);
  void Register(BodyState& body);
  void Unregister(BodyState& body);
  // Out of the world now and back at the next sync (trigger flag, layer, parent, matrix
  // changes): Bullet finds new pairs only for a fresh proxy, and the overlaps count as new.
  void Reattach(ColliderState& collider);
  // Mass, kinematic, gravity, frozen rotation, continuous collision: changed in place.
  void ApplySettings(BodyState& body);
  // Resting or awake, as the Rigidbody says: the activation state of its Bullet body and of its
  // followers' objects.
  void ApplyRest(BodyState& body);
  void ObjectLayerChanged(GameObject& object);
  void ObjectParentChanged(GameObject& object);
  // The collider's shape or its pose on its object changed: it is pushed at the next sync.
  void Flag(ColliderState& collider);

  // Pushes joins, shape changes and moved transforms to Bullet: before each step and cast. When
  // nothing changed since the last sync it returns at once, so a step's many casts cost one.
  void Sync();
  void Step();

  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);

  size_t BodyCount() const;
  size_t ColliderCount() const { return colliders_.size() - holes_; }
  size_t BulletObjectCount() const { return static_cast<size_t>(world_->getNumCollisionObjects()); }
  uint64_t StepCount() const { return steps_; }
  const ContactTracker& Contacts() const { return contacts_; }

 private:
  BodyState* FindOwner(const GameObject& object) const;
  // The colliders registered here on `object` (and below it, with `subtree`), in creation order.
  std::vector<ColliderState*> RegisteredOn(const GameObject& object, bool subtree) const;
  void CloseHoles();
  void Detach(ColliderState& collider);
  void TakeOut(BodyState& body);
  void AttachPending();
  void Watch(ColliderState& collider);
  void Unwatch(ColliderState& collider);
  void Watch(BodyState& body);
  void Unwatch(BodyState& body);
  WatchedTransform* WatchOf(Transform& transform);
  void DropIfUnused(std::unordered_map<const Transform*, std::unique_ptr<WatchedTransform>>::iterator it);
  bool OutOfDate() const;
  void ListBody(BodyState& body);
  void PlaceListedBodies();
  void PushListedBodies();
  bool NeedsPush(const ColliderState& collider) const;
  void PushChangedColliders();
  void PushCollider(ColliderState& collider);
  void AddOwnObject(ColliderState& collider);
  void PushBody(BodyState& body);
  void AddBody(BodyState& body);
  static int ActivationOf(const BodyState& body);
  void Teleport(BodyState& body);
  void CleanPairs(btCollisionObject& object);
  void RebuildStillTreeIfGrown();
  void WriteBack();
  void MoveFollowers();

  Scene& scene_;
  const PhysicsSettings& settings_;
  uint64_t settingsRevision_ = 0;
  std::array<uint32_t, 32> layerRows_{};  // the matrix as the colliders in the world were added with
  Vec3 gravity_{0.0f, -9.81f, 0.0f};

  // Made once per engine and lent to one world at a time (see BulletKit.h).
  BulletKits& kits_;
  std::unique_ptr<BulletKit> kit_;
  btCollisionDispatcher* dispatcher_;
  btDbvtBroadphase* broadphase_;
  TriangleMeshCache& meshes_;  // the engine's
  PairFilter filter_;
  btEmptyShape emptyShape_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  ContactTracker contacts_;

  // Registered, in creation order. A collider that leaves empties its slot (nullptr), so a
  // scene's teardown costs one step per collider rather than a search and a shift each; the
  // holes close before the next scan of every collider or the join of an older one.
  std::vector<ColliderState*> colliders_;
  size_t holes_ = 0;
  uint64_t newestSerial_ = 0;  // of the youngest collider ever registered here
  std::vector<BodyState*> bodies_;         // registered, in creation order
  std::unordered_map<const GameObject*, BodyState*> bodyOn_;  // each object's first registered body
  // The transforms of the registered colliders, and those of them changed since the last sync.
  std::unordered_map<const Transform*, std::unique_ptr<WatchedTransform>> watched_;
  std::vector<WatchedTransform*> changed_;
  std::vector<ColliderState*> flagged_;    // see Flag
  std::vector<ColliderState*> unwatched_;  // on a transform another world watches: looked at every sync
  std::vector<ColliderState*> toPush_;     // a sync's scratch list
  std::vector<BodyState*> unwatchedBodies_;  // on a transform another world watches: looked at every sync
  // Bodies the next sync looks at: moved by game code, to be rebuilt, or with a collider moved
  // or reshaped within them.
  std::vector<BodyState*> listedBodies_;
  // Shapes replaced during a sync, freed once no Bullet object points at them.
  std::vector<std::unique_ptr<btCollisionShape>> retired_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int hookId_ = 0;
  uint64_t steps_ = 0;
  int stillTreeLeaves_ = 0;  // the size of Bullet's tree of still proxies when last built
  bool pending_ = false;
  bool stepping_ = false;
  bool dirty_ = true;  // a watched transform changed since the last sync
};

}  // namespace engine::physics_detail
