#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/CastBroadphase.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/Counters.h"
#include "platform/physics/detail/MeshEdges.h"
#include "platform/physics/detail/PhysicsDiagnostics.h"
#include "platform/physics/detail/PhysicsSettings.h"
#include "platform/physics/detail/ShapeBuilder.h"
#include "platform/physics/detail/StepWorld.h"
#include "platform/physics/detail/StillTree.h"

namespace engine::physics_detail {
namespace {

constexpr btScalar kStep = btScalar(Time::kFixedStep);

template <class T>
bool BySerial(const T* a, const T* b) {
  return a->Serial() < b->Serial();
}

template <class T>
void InsertBySerial(std::vector<T*>& list, T* item) {
  list.insert(std::lower_bound(list.begin(), list.end(), item, BySerial<T>), item);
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
    : scene_(scene),
      settings_(scene.GetEngine().Service<PhysicsSettings>()),
      settingsRevision_(settings_.Revision()),
      kits_(scene.GetEngine().Service<BulletKits>()),
      kit_(kits_.Take()),
      dispatcher_(kit_->dispatcher.get()),
      broadphase_(kit_->broadphase.get()),
      meshes_(scene.GetEngine().Service<TriangleMeshCache>()) {
  meshes_.WorldMade();
  dispatcher_->setNearCallback(&NearCallback);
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
  world_ = std::make_unique<StepWorld>(dispatcher_, broadphase_, kit_->solver.get(), kit_->config.get());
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
    if (!c) continue;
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
  world_.reset();
  kits_.GiveBack(std::move(kit_));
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
  if (c.Serial() > newestSerial_) {  // the usual case: younger than every collider here
    newestSerial_ = c.Serial();
    c.slot = colliders_.size();
    colliders_.push_back(&c);
  } else {  // an older one shifts those after it
    CloseHoles();
    InsertBySerial(colliders_, &c);
    for (size_t i = colliders_.size(); i-- > 0;) {
      colliders_[i]->slot = i;
      if (colliders_[i] == &c) break;
    }
  }
  Watch(c);
  pending_ = true;
}

void WorldImpl::Unregister(ColliderState& c) {
  if (c.world != this) return;
  Detach(c);
  c.pending = false;
  colliders_[c.slot] = nullptr;
  if (++holes_ == colliders_.size()) {  // the last one: the whole world went
    colliders_.clear();
    holes_ = 0;
  }
  Unwatch(c);
  c.world = nullptr;
}

WatchedTransform* WorldImpl::WatchOf(Transform& transform) {
  if (auto it = watched_.find(&transform); it != watched_.end()) return it->second.get();
  if (transform.Watcher()) return nullptr;  // another world's: no news from it
  auto watch = std::make_unique<WatchedTransform>(transform, changed_, dirty_);
  transform.SetWatcher(watch.get());
  return watched_.emplace(&transform, std::move(watch)).first->second.get();
}

void WorldImpl::DropIfUnused(std::unordered_map<const Transform*, std::unique_ptr<WatchedTransform>>::iterator it) {
  WatchedTransform& watch = *it->second;
  if (!watch.colliders.empty() || !watch.bodies.empty()) return;
  if (watch.queued) std::erase(changed_, &watch);
  watch.transform.SetWatcher(nullptr);
  watched_.erase(it);
}

void WorldImpl::Watch(ColliderState& c) {
  if (WatchedTransform* watch = WatchOf(c.collider.GetTransform())) watch->colliders.push_back(&c);
  else unwatched_.push_back(&c);
}

void WorldImpl::Unwatch(ColliderState& c) {
  std::erase(unwatched_, &c);
  if (c.flagged) {
    std::erase(flagged_, &c);
    c.flagged = false;
  }
  auto it = watched_.find(c.transform);
  if (it == watched_.end()) return;
  std::erase(it->second->colliders, &c);
  DropIfUnused(it);
}

// A body's own transform is watched too: a body moved by game code has to be teleported even
// when no collider sits on its object.
void WorldImpl::Watch(BodyState& b) {
  if (WatchedTransform* watch = WatchOf(*b.transform)) watch->bodies.push_back(&b);
  else unwatchedBodies_.push_back(&b);
}

void WorldImpl::Unwatch(BodyState& b) {
  std::erase(unwatchedBodies_, &b);
  auto it = watched_.find(b.transform);
  if (it == watched_.end()) return;
  std::erase(it->second->bodies, &b);
  DropIfUnused(it);
}

void WorldImpl::ListBody(BodyState& b) {
  if (b.listed) return;
  b.listed = true;
  listedBodies_.push_back(&b);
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
  Watch(b);
  b.listed = false;  // a list of a world the body left with it
  ListBody(b);
  // The first of an object's bodies owns the colliders below it.
  auto [on, added] = bodyOn_.emplace(&b.rigidbody.GetGameObject(), &b);
  if (!added && b.Serial() < on->second->Serial()) on->second = &b;
  // Colliders below it that were static or belonged to a body further up now belong to it.
  for (ColliderState* c : RegisteredOn(b.rigidbody.GetGameObject(), true))
    if (c->attached) Reattach(*c);
  pending_ = true;
}

void WorldImpl::Unregister(BodyState& b) {
  if (b.world != this) return;
  TakeOut(b);
  std::vector<ColliderState*> owned = b.solids;
  owned.insert(owned.end(), b.followers.begin(), b.followers.end());
  for (ColliderState* c : owned) Reattach(*c);
  std::erase(bodies_, &b);
  if (b.listed) std::erase(listedBodies_, &b);
  b.listed = false;
  Unwatch(b);
  const GameObject* object = &b.rigidbody.GetGameObject();
  if (auto on = bodyOn_.find(object); on != bodyOn_.end() && on->second == &b) {
    bodyOn_.erase(on);
    for (BodyState* other : bodies_)  // in creation order: the next of the object's bodies
      if (&other->rigidbody.GetGameObject() == object) {
        bodyOn_.emplace(object, other);
        break;
      }
  }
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
  ListBody(b);
  pending_ = true;
}

void WorldImpl::ObjectLayerChanged(GameObject& object) {
  for (ColliderState* c : RegisteredOn(object, false)) Reattach(*c);
}

void WorldImpl::ObjectParentChanged(GameObject& object) {
  for (ColliderState* c : RegisteredOn(object, true)) Reattach(*c);
}

std::vector<ColliderState*> WorldImpl::RegisteredOn(const GameObject& object, bool subtree) const {
  std::vector<ColliderState*> found;
  auto visit = [&](const GameObject& o, auto& self) -> void {
    for (Collider* c : o.GetComponents<Collider>())
      if (c->State().world == this) found.push_back(&c->State());
    if (subtree)
      for (const GameObject* child : o.Children()) self(*child, self);
  };
  visit(object, visit);
  // In creation order, as the world's own list holds them: the order they leave Bullet in
  // shapes its object list.
  std::sort(found.begin(), found.end(), [](const ColliderState* a, const ColliderState* b) { return a->Serial() < b->Serial(); });
  return found;
}

void WorldImpl::CloseHoles() {
  if (holes_ == 0) return;
  std::erase(colliders_, nullptr);
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot = i;
  holes_ = 0;
}

BodyState* WorldImpl::FindOwner(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (auto it = bodyOn_.find(o); it != bodyOn_.end()) return it->second;
  return nullptr;
}

// --- sync ----------------------------------------------------------------------------------

bool WorldImpl::OutOfDate() const {
  return dirty_ || pending_ || !flagged_.empty() || !listedBodies_.empty() || !unwatched_.empty() ||
         !unwatchedBodies_.empty() || settings_.Revision() != settingsRevision_;
}

void WorldImpl::Sync() {
  // A step runs many casts (a ground ray per runner); between two of them usually nothing moved.
  if (!OutOfDate()) return;
  dirty_ = false;
  // Only the scans of every collider below need the list without holes.
  if (pending_ || settings_.Revision() != settingsRevision_) CloseHoles();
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
  PlaceListedBodies();
  // Casts sync too, whenever something changed since the last sync. After joins and layer
  // changes every collider is looked at; otherwise only those whose transform changed or that
  // were flagged.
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
  PushListedBodies();
  retired_.clear();
}

// Bodies first: the colliders below them are placed relative to them. Only the bodies listed
// since the last sync and those on a moved transform are looked at, so a sync costs what
// changed, not the number of bodies.
void WorldImpl::PlaceListedBodies() {
  for (WatchedTransform* w : changed_)
    for (BodyState* b : w->bodies) ListBody(*b);
  for (BodyState* b : unwatchedBodies_) ListBody(*b);
  for (BodyState* b : listedBodies_) {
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
}

// In creation order, as a walk over all bodies would push them (the order Bullet's objects are
// updated in shapes the simulation).
void WorldImpl::PushListedBodies() {
  std::sort(listedBodies_.begin(), listedBodies_.end(), BySerial<BodyState>);
  for (BodyState* b : listedBodies_) {
    b->listed = false;
    if (b->rebuild || b->moved || b->relaid || b->reshaped) PushBody(*b);
  }
  listedBodies_.clear();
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
  // pairs are built in shapes the simulation. When much of the world moved (every runner's body
  // parts after a step) picking the listed ones out of the registered list, which is in that
  // order, is cheaper than sorting them.
  const size_t listed = toPush_.size();
  if (listed * std::bit_width(listed) * 2 > colliders_.size()) {
    toPush_.clear();
    for (ColliderState* c : colliders_)
      if (c && c->listed) toPush_.push_back(c);  // a collider that left is a hole until the next scan
  } else {
    std::sort(toPush_.begin(), toPush_.end(), BySerial<ColliderState>);
  }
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
  c.placedAt = contacts_.Collects();

  bool reshaped = false;
  if (c.shapeDirty || t.LossyScale() != c.builtScale) {
    if (auto old = BuildShape(c, meshes_)) retired_.push_back(std::move(old));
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
    if (b.relaid || b.reshaped) ListBody(b);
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
  c.placedAt = contacts_.Collects();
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
    world_->getPairCache()->cleanProxyFromPairs(proxy, dispatcher_);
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
  RebuildTopDown(still);  // Bullet's optimizeTopDown, node for node, in less time (StillTree.h)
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
