#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/Counters.h"
#include "platform/physics/detail/MeshEdges.h"
#include "platform/physics/detail/PhysicsDiagnostics.h"
#include "platform/physics/detail/PhysicsSettings.h"
#include "platform/physics/detail/ShapeBuilder.h"

namespace engine::physics_detail {
namespace {

constexpr btScalar kStep = btScalar(Time::kFixedStep);

bool InSubtree(const GameObject& object, const GameObject& root) {
  return &object == &root || object.IsDescendantOf(&root);
}

template <class T>
void InsertBySerial(std::vector<T*>& list, T* item) {
  auto at = std::lower_bound(list.begin(), list.end(), item,
                             [](const T* a, const T* b) { return a->Serial() < b->Serial(); });
  list.insert(at, item);
}

btTransform ObjectPose(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.GetTransform();
  return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(c.Center())));
}

bool IsFinite(const btTransform& t) {
  const btVector3& p = t.getOrigin();
  const btQuaternion q = t.getRotation();
  return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()) && std::isfinite(q.x()) &&
         std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

int GroupBits(int layer) { return static_cast<int>(1u << layer); }

}  // namespace

WorldImpl::WorldImpl(Scene& scene)
    : scene_(scene), settings_(scene.GetEngine().Service<PhysicsSettings>()), settingsRevision_(settings_.Revision()) {
  // Smaller pools than Bullet's default of 4096 each (megabytes cleared per scene load); past
  // them Bullet allocates from the heap.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  dispatcher_->setNearCallback(&NearCallback);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // Each moved proxy is paired against both trees as it moves (Bullet's default). Pairing tree
  // against tree at each pair update costs more here, where a step moves a few dozen proxies
  // among a few hundred still ones and runs two pair updates (measured: 5 % more instructions
  // per race frame with five runners, the same with fifty).
  broadphase_->m_deferedcollide = false;
  // A moving proxy's tree leaf is stretched ahead of it along its motion, by four of its
  // half-extents: a runner then leaves its leaf, and is paired against both trees again, every
  // few steps rather than at every one. The extra pairs this finds are only candidates (triggers
  // are decided by GJK, contacts by the narrowphase). Measured on the standard race: 14 % fewer
  // instructions per frame with five runners, a fifth less time with fifty; past four the gain
  // is flat.
  broadphase_->m_prediction = 4;
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  InstallEdgeCorrection();
  // Static objects sleep and are updated only when pushed; bodies and followers never sleep.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(ToBt(gravity_));
  // Resting contacts keep this much penetration instead of being pushed out to exactly zero. At
  // zero a body sliding over a triangle mesh is a hair above it, Bullet culls the triangle by the
  // body's exact bounds, and the body drops for a step, its contact lost and found again.
  world_->getSolverInfo().m_linearSlop = btScalar(1e-3);
  for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer)
    layerRows_[static_cast<size_t>(layer)] = settings_.CollisionMask(layer);
  hookId_ = scene.GetEngine().AddHook(FramePhase::PhysicsStep, [this] {
    if (scene_.GetEngine().ActiveScene() == &scene_) Step();
  });
  ++counters::worlds;
  PhysicsDiagnostics::Register();
}

WorldImpl::~WorldImpl() {
  *alive_ = false;
  scene_.GetEngine().RemoveHook(hookId_);
  for (ColliderState* c : colliders_) {
    if (c->inWorld) world_->removeCollisionObject(c->object.get());
    c->inWorld = false;
    c->attached = false;
    c->pending = false;
    c->owner = nullptr;
    c->world = nullptr;
    c->flagged = false;
  }
  for (auto& [transform, watch] : watched_)
    if (watch->transform.Watcher() == watch.get()) watch->transform.SetWatcher(nullptr);
  for (BodyState* b : bodies_) {
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    b->inWorld = false;
    b->solids.clear();
    b->followers.clear();
    b->world = nullptr;
  }
  --counters::worlds;
}

// --- joining and leaving -------------------------------------------------------------------

void WorldImpl::Register(ColliderState& c) {
  if (c.world == this) return;
  c.world = this;
  c.transform = &c.collider.GetTransform();
  c.pending = true;
  c.attached = false;
  c.poseDirty = true;
  InsertBySerial(colliders_, &c);
  Watch(c);
  pending_ = true;
}

void WorldImpl::Unregister(ColliderState& c) {
  if (c.world != this) return;
  Detach(c);
  c.pending = false;
  std::erase(colliders_, &c);
  Unwatch(c);
  c.world = nullptr;
}

void WorldImpl::Watch(ColliderState& c) {
  Transform& transform = c.collider.GetTransform();
  auto it = watched_.find(&transform);
  if (it == watched_.end()) {
    if (transform.Watcher()) {  // another world's: no news from it
      unwatched_.push_back(&c);
      return;
    }
    it = watched_.emplace(&transform, std::make_unique<WatchedTransform>(transform, changed_)).first;
    transform.SetWatcher(it->second.get());
  }
  it->second->colliders.push_back(&c);
}

void WorldImpl::Unwatch(ColliderState& c) {
  std::erase(unwatched_, &c);
  if (c.flagged) {
    std::erase(flagged_, &c);
    c.flagged = false;
  }
  auto it = watched_.find(c.transform);
  if (it == watched_.end()) return;
  WatchedTransform& watch = *it->second;
  std::erase(watch.colliders, &c);
  if (!watch.colliders.empty()) return;
  if (watch.queued) std::erase(changed_, &watch);
  watch.transform.SetWatcher(nullptr);
  watched_.erase(it);
}

void WorldImpl::Flag(ColliderState& c) {
  if (c.world != this || c.flagged) return;
  c.flagged = true;
  flagged_.push_back(&c);
}

void WorldImpl::Register(BodyState& b) {
  if (b.world == this) return;
  b.world = this;
  b.transform = &b.rigidbody.GetTransform();
  b.rebuild = true;
  InsertBySerial(bodies_, &b);
  // Colliders below it that were static or belonged to a body further up now belong to it.
  const GameObject& root = b.rigidbody.GetGameObject();
  for (ColliderState* c : colliders_)
    if (c->attached && InSubtree(c->collider.GetGameObject(), root)) Reattach(*c);
  pending_ = true;
}

void WorldImpl::Unregister(BodyState& b) {
  if (b.world != this) return;
  TakeOut(b);
  std::vector<ColliderState*> owned = b.solids;
  owned.insert(owned.end(), b.followers.begin(), b.followers.end());
  for (ColliderState* c : owned) Reattach(*c);
  std::erase(bodies_, &b);
  b.world = nullptr;
}

void WorldImpl::Reattach(ColliderState& c) {
  if (c.world != this) return;
  Detach(c);
  c.pending = true;
  pending_ = true;
}

void WorldImpl::Detach(ColliderState& c) {
  if (c.inWorld) {
    world_->removeCollisionObject(c.object.get());
    c.inWorld = false;
  }
  if (c.owner) {
    BodyState& b = *c.owner;
    if (c.trigger) {
      std::erase(b.followers, &c);
    } else {
      std::erase(b.solids, &c);
      TakeOut(b);
    }
    c.owner = nullptr;
  }
  c.attached = false;
  c.childIndex = -1;
  contacts_.Forget(c.Serial());
}

void WorldImpl::TakeOut(BodyState& b) {
  if (b.inWorld) {
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  b.rebuild = true;
  pending_ = true;
}

void WorldImpl::ObjectLayerChanged(GameObject& object) {
  for (ColliderState* c : colliders_)
    if (&c->collider.GetGameObject() == &object) Reattach(*c);
}

void WorldImpl::ObjectParentChanged(GameObject& object) {
  for (ColliderState* c : colliders_)
    if (InSubtree(c->collider.GetGameObject(), object)) Reattach(*c);
}

BodyState* WorldImpl::FindOwner(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->Parent())
    for (const auto& component : o->Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->State().world == this) return &rb->State();
  return nullptr;
}

// --- sync ----------------------------------------------------------------------------------

void WorldImpl::Sync() {
  if (settings_.Revision() != settingsRevision_) {
    // Colliders on a layer whose row of the matrix changed go out and back in.
    settingsRevision_ = settings_.Revision();
    uint32_t changed = 0;
    for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer) {
      const uint32_t row = settings_.CollisionMask(layer);
      if (row != layerRows_[static_cast<size_t>(layer)]) changed |= 1u << layer;
      layerRows_[static_cast<size_t>(layer)] = row;
    }
    for (ColliderState* c : colliders_)
      if ((changed >> c->layer) & 1u) Reattach(*c);
  }
  const bool scanAll = pending_;
  if (pending_) AttachPending();
  // Bodies first: the colliders below them are placed relative to them.
  for (BodyState* b : bodies_) {
    if (b->rebuild || b->transform->ChangeCount() != b->seenChange) {
      const btTransform pose = ObjectPose(*b->transform);
      if (IsFinite(pose)) {
        b->objectPose = pose;
        b->moved = true;
      } else {
        LogWarning("physics: '{}' has a position or rotation that is not a number; its body stays where it was",
                   b->rigidbody.GetGameObject().Name());
      }
    }
  }
  // Casts sync too, once per cast. After joins and layer changes every collider is looked at;
  // otherwise only those whose transform changed or that were flagged.
  if (scanAll) {
    for (ColliderState* c : colliders_)
      if (NeedsPush(*c)) PushCollider(*c);
    for (WatchedTransform* w : changed_) w->queued = false;
    changed_.clear();
    for (ColliderState* c : flagged_) c->flagged = false;
    flagged_.clear();
  } else {
    PushChangedColliders();
  }
  for (BodyState* b : bodies_)
    if (b->rebuild || b->moved || b->relaid || b->reshaped) PushBody(*b);
  retired_.clear();
}

bool WorldImpl::NeedsPush(const ColliderState& c) const {
  return c.attached && (c.transform->ChangeCount() != c.seenChange || c.shapeDirty || c.poseDirty ||
                        (c.HasOwnObject() && !c.inWorld));
}

void WorldImpl::PushChangedColliders() {
  toPush_.clear();
  auto list = [this](ColliderState* c) {
    if (c->listed) return;
    c->listed = true;
    toPush_.push_back(c);
  };
  for (WatchedTransform* w : changed_) {
    w->queued = false;
    for (ColliderState* c : w->colliders) list(c);
  }
  changed_.clear();
  for (ColliderState* c : flagged_) {
    c->flagged = false;
    list(c);
  }
  flagged_.clear();
  for (ColliderState* c : unwatched_) list(c);
  // In creation order, as a scan of all of them would push them: the order Bullet's trees and
  // pairs are built in shapes the simulation.
  std::sort(toPush_.begin(), toPush_.end(), [](const ColliderState* a, const ColliderState* b) { return a->Serial() < b->Serial(); });
  for (ColliderState* c : toPush_) {
    c->listed = false;
    if (NeedsPush(*c)) PushCollider(*c);
  }
}

void WorldImpl::AttachPending() {
  for (ColliderState* c : colliders_) {
    if (!c->pending) continue;
    c->pending = false;
    const Collider& collider = c->collider;
    int layer = collider.GetGameObject().Layer();
    if (!PhysicsSettings::IsValidLayer(layer)) {
      LogWarning("physics: '{}' is on layer {}, which does not exist (0 to 31); its collider uses layer 0",
                 collider.GetGameObject().Name(), layer);
      layer = 0;
    }
    c->layer = layer;
    c->layerRow = settings_.CollisionMask(layer);
    c->trigger = collider.IsTrigger();
    BodyState* owner = FindOwner(collider.GetGameObject());
    if (c->IsMesh() && (owner || c->trigger)) {
      if (!c->warnedUnsupported)
        LogWarning("physics: the mesh collider on '{}' is left out: a triangle mesh is static and solid only",
                   collider.GetGameObject().Name());
      c->warnedUnsupported = true;
      continue;
    }
    c->owner = owner;
    c->attached = true;
    c->poseDirty = true;
    if (owner) {
      if (c->trigger) {
        InsertBySerial(owner->followers, c);
      } else {
        InsertBySerial(owner->solids, c);
        TakeOut(*owner);
      }
    }
  }
  pending_ = false;
}

void WorldImpl::PushCollider(ColliderState& c) {
  const Collider& collider = c.collider;
  const Transform& t = *c.transform;
  c.seenChange = t.ChangeCount();
  c.poseDirty = false;

  bool reshaped = false;
  if (c.shapeDirty || t.LossyScale() != c.builtScale) {
    if (auto old = BuildShape(c)) retired_.push_back(std::move(old));
    reshaped = true;
  }
  const btTransform pose = ColliderPose(collider);
  if (!IsFinite(pose)) {
    LogWarning("physics: '{}' has a position or rotation that is not a number; its collider stays where it was",
               collider.GetGameObject().Name());
  } else {
    c.pose = pose;
  }

  if (c.owner) {
    BodyState& b = *c.owner;
    const btTransform local = b.objectPose.inverse() * c.pose;
    if (!c.trigger && !(local == c.local)) b.relaid = true;
    if (!c.trigger && reshaped) b.reshaped = true;
    c.local = local;
  }
  if (!c.HasOwnObject()) return;
  if (!c.shape) {  // a mesh without triangles
    if (c.inWorld) {
      world_->removeCollisionObject(c.object.get());
      c.inWorld = false;
    }
    return;
  }
  btCollisionObject& object = c.Object();
  if (object.getCollisionShape() != c.shape.get()) {
    object.setCollisionShape(c.shape.get());
    if (c.inWorld) CleanPairs(object);
  }
  object.setWorldTransform(c.pose);
  object.setInterpolationWorldTransform(c.pose);
  if (c.inWorld) world_->updateSingleAabb(&object);
  else AddOwnObject(c);
}

void WorldImpl::AddOwnObject(ColliderState& c) {
  btCollisionObject& object = c.Object();
  c.info = ObjectInfo{ObjectInfo::Kind::Collider, &c, c.owner, c.trigger, c.IsMesh()};
  int flags = c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (c.IsMesh()) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // inner edges corrected
  object.setCollisionFlags(flags);
  world_->addCollisionObject(&object, GroupBits(c.layer), static_cast<int>(c.layerRow));
  // A follower is moved every step (unless its body rests); a static object sleeps and is
  // updated when pushed.
  object.forceActivationState(c.owner ? ActivationOf(*c.owner) : ISLAND_SLEEPING);
  c.inWorld = true;
}

void WorldImpl::PushBody(BodyState& b) {
  if (b.rebuild) {
    AddBody(b);
  } else if (b.inWorld) {
    if (b.reshaped || b.relaid) {
      btCollisionShape* before = b.body->getCollisionShape();
      btCollisionShape* shape = b.ComposeShape(emptyShape_, b.reshaped, retired_);
      b.body->setCollisionShape(shape);
      if (b.reshaped || shape != before) {
        CleanPairs(*b.body);
        b.ApplySettings(world_->getGravity());  // inertia and continuous-collision radius follow the shape
      }
    }
    if (b.moved || b.relaid || b.reshaped) {
      Teleport(b);
      // A move by game code starts the drawing blend afresh.
      b.previous = b.current = ToPose(b.objectPose);
    }
  }
  b.moved = b.relaid = b.reshaped = false;
  b.seenChange = b.transform->ChangeCount();
}

void WorldImpl::AddBody(BodyState& b) {
  if (b.inWorld) world_->removeRigidBody(b.body.get());
  btRigidBody& body = *b.body;
  body.setCollisionShape(b.ComposeShape(emptyShape_, true, retired_));
  b.ApplySettings(world_->getGravity());
  Teleport(b);
  b.previous = b.current = ToPose(b.objectPose);
  int group = 0, mask = 0;
  for (const ColliderState* c : b.solids) {
    group |= GroupBits(c->layer);
    mask |= static_cast<int>(c->layerRow);
  }
  world_->addRigidBody(&body, group, mask);
  body.forceActivationState(ActivationOf(b));
  b.inWorld = true;
  b.rebuild = false;
  b.ApplySettings(world_->getGravity());  // again: adding a body gives it the world's gravity
}

void WorldImpl::ApplySettings(BodyState& b) {
  if (b.world != this || !b.inWorld) return;
  const bool wasKinematic = b.kinematic;
  b.ApplySettings(world_->getGravity());
  if (b.kinematic != wasKinematic && b.rigidbody.IsResting()) ApplyRest(b);  // only a kinematic body rests
}

int WorldImpl::ActivationOf(const BodyState& b) {
  // Bodies never sleep on their own: Bullet's sleeping is left for resting ones alone, which
  // skips them in its bounds and kinematic passes and, with the other side asleep too, their
  // pairs' narrowphase.
  return b.rigidbody.IsResting() && b.rigidbody.IsKinematic() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION;
}

void WorldImpl::ApplyRest(BodyState& b) {
  if (b.world != this) return;
  const int state = ActivationOf(b);
  if (b.inWorld) b.body->forceActivationState(state);
  for (ColliderState* c : b.followers)
    if (c->inWorld) c->Object().forceActivationState(state);
}

void WorldImpl::Teleport(BodyState& b) {
  b.PlaceAtObject();
  if (b.inWorld) world_->updateSingleAabb(b.body.get());
}

// A changed shape invalidates the collision algorithms and manifolds of the object's pairs. The
// pairs themselves stay, so overlaps go on (as stays) rather than starting again.
void WorldImpl::CleanPairs(btCollisionObject& object) {
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
    world_->getPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

// --- the step ------------------------------------------------------------------------------

void WorldImpl::Step() {
  if (stepping_) {
    LogWarning("physics: a step was asked for while one was running; it is skipped");
    return;
  }
  stepping_ = true;
  Sync();
  for (BodyState* b : bodies_) {
    if (!b->inWorld) continue;
    b->previous = b->current = ToPose(b->objectPose);
    b->velocityBefore = b->body->getLinearVelocity();
  }
  world_->stepSimulation(kStep, 0);
  ++steps_;
  RebuildStillTreeIfGrown();
  WriteBack();
  MoveFollowers();
  // Bullet updates bounds only of what it moved, before it moved it: without this a follower's
  // pair would come a step late.
  world_->updateAabbs();
  world_->computeOverlappingPairs();
  contacts_.Collect(*this);
  const std::shared_ptr<bool> alive = alive_;
  contacts_.Deliver(*this);
  if (*alive) stepping_ = false;
}

void WorldImpl::RebuildStillTreeIfGrown() {
  // Bullet moves proxies that stopped moving into its tree of still ones one at a time, each
  // put beside the nearest subtree; after a level's hundreds of static colliders arrive that way
  // the tree's boxes overlap so much that every ray and continuous-collision sweep visits most of
  // it. Built again from the top, by splitting, once its size has changed by a fifth (measured:
  // 22 % fewer instructions per race frame).
  btDbvt& still = broadphase_->m_sets[1];
  if (still.m_leaves == 0 || std::abs(still.m_leaves - stillTreeLeaves_) * 5 <= stillTreeLeaves_) return;
  still.optimizeTopDown();
  stillTreeLeaves_ = still.m_leaves;
}

void WorldImpl::WriteBack() {
  for (BodyState* b : bodies_)
    if (b->inWorld && !b->kinematic) b->TakeSimulatedPose();
}

void WorldImpl::MoveFollowers() {
  for (BodyState* b : bodies_)
    if (b->inWorld && !b->kinematic) b->MoveFollowers();
}

void WorldImpl::SetGravity(Vec3 gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
}

size_t WorldImpl::BodyCount() const {
  return static_cast<size_t>(std::count_if(bodies_.begin(), bodies_.end(), [](const BodyState* b) { return b->inWorld; }));
}

}  // namespace engine::physics_detail
