/*
 * Keeps a Bullet rigid body and its engine object in step. ComposeShape picks the shape and sets
 * frame and info, which ApplySettings and both directions of pose transfer read, so it has to come
 * first. PlaceAtObject carries objectPose into Bullet, TakeSimulatedPose brings the simulated pose
 * back into objectPose, and MoveFollowers then places the triggers from it.
 */
#include "platform/physics/detail/BodyState.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/Counters.h"
#include "platform/physics/detail/ShapeBuilder.h"
#include "platform/physics/detail/WorldImpl.h"

namespace engine::physics_detail {

BodyState::BodyState(Rigidbody& owner) : rigidbody(owner) {
  // The shape comes when the body joins a world; until then velocity writes still land here.
  btRigidBody::btRigidBodyConstructionInfo construction(1.0f, nullptr, nullptr);
  body = std::make_unique<btRigidBody>(construction);
  // Points at the member itself, so when ComposeShape assigns a new info the Bullet body needs no
  // new pointer.
  body->setUserPointer(&info);
  info.kind = ObjectInfo::Kind::Empty;
  info.body = this;
  ++counters::bulletObjects;
  ++counters::rigidBodies;
}

BodyState::~BodyState() {
  // Members are destroyed after this destructor's body, so Unregister still finds the Bullet body
  // and the compound alive.
  if (world) world->Unregister(*this);
  --counters::bulletObjects;
  --counters::rigidBodies;
}

uint64_t BodyState::Serial() const { return rigidbody.Serial(); }

btCollisionShape* BodyState::ComposeShape(btCollisionShape& empty, bool rebuildCompound,
                                          std::vector<std::unique_ptr<btCollisionShape>>& retired) {
  // Cleared first, because only the compound path at the end hands out child indices again.
  for (ColliderState* c : solids) c->childIndex = -1;
  if (solids.size() == 1) {
    ColliderState* c = solids.front();
    info = ObjectInfo{ObjectInfo::Kind::Collider, c, this, false, false};
    frame = c->local;  // the body's frame at the collider
    // Retired rather than freed, as the Bullet body may point at the old compound until it is
    // given the returned shape.
    if (compound) retired.push_back(std::move(compound));
    return c->shape.get();
  }
  frame = btTransform::getIdentity();
  if (solids.empty()) {
    info = ObjectInfo{ObjectInfo::Kind::Empty, nullptr, this, false, false};
    if (compound) retired.push_back(std::move(compound));
    return &empty;
  }
  info = ObjectInfo{ObjectInfo::Kind::Compound, nullptr, this, false, false};
  const int count = static_cast<int>(solids.size());
  // With an equal count and no rebuildCompound, the children are taken to be the same shapes in
  // the same order and only their transforms are refreshed. A replaced shape therefore needs the
  // flag.
  if (!compound || rebuildCompound || compound->getNumChildShapes() != count) {
    if (compound) retired.push_back(std::move(compound));
    compound = std::make_unique<btCompoundShape>(true, count);
    for (ColliderState* c : solids) compound->addChildShape(c->local, c->shape.get());
  } else {
    // The false puts off the bounds update, which then runs once after the loop instead of once
    // per child.
    for (int i = 0; i < count; ++i) compound->updateChildTransform(i, solids[static_cast<size_t>(i)]->local, false);
    compound->recalculateLocalAabb();
  }
  for (int i = 0; i < count; ++i) solids[static_cast<size_t>(i)]->childIndex = i;
  return compound.get();
}

void BodyState::ApplySettings(const btVector3& worldGravity) {
  const Rigidbody& rb = rigidbody;
  btRigidBody& b = *body;
  const bool makeKinematic = rb.IsKinematic();
  btVector3 inertia(0, 0, 0);
  // Reads the shape now set on the Bullet body, so the composed shape must be set before this
  // runs.
  if (!makeKinematic && info.kind != ObjectInfo::Kind::Empty) b.getCollisionShape()->calculateLocalInertia(rb.Mass(), inertia);
  b.setMassProps(makeKinematic ? btScalar(0) : btScalar(rb.Mass()), inertia);
  // setMassProps marks a massless body static; a kinematic body must stay in the world's list
  // of moving bodies so it can turn dynamic again in place.
  int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (makeKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.setCollisionFlags(flags);
  b.updateInertiaTensor();
  // The member still holds what was applied last, so velocities are cleared only on the switch to
  // kinematic.
  if (makeKinematic && !kinematic) {
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
  }
  kinematic = makeKinematic;

  // The flag alone leaves a body already in the world with the gravity it had.
  if (rb.UseGravity()) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(worldGravity);
  } else {
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
  if (rb.FreezeRotation()) {
    b.setAngularFactor(0);
    b.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    b.setAngularFactor(1);
  }
  if (rb.ContinuousCollision() && info.kind == ObjectInfo::Kind::Collider) {
    // A radius of 0.5 gives a motion threshold of 0.25 and a swept sphere of 0.4.
    const float radius = CcdRadius(*info.collider);
    b.setCcdMotionThreshold(0.5f * radius);
    b.setCcdSweptSphereRadius(0.8f * radius);
  } else {
    b.setCcdMotionThreshold(0);
    b.setCcdSweptSphereRadius(0);
  }
}

void BodyState::PlaceAtObject() {
  // For a lone collider offset by (0, 1, 0) on an unrotated object at (5, 0, 0), the Bullet body
  // goes to (5, 1, 0).
  const btTransform pose = objectPose * frame;
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
}

void BodyState::TakeSimulatedPose() {
  const btTransform& pose = body->getWorldTransform();
  // Undoes the product in PlaceAtObject: the body's pose is objectPose * frame, so the inverse of
  // frame leads back to the object.
  objectPose = pose * frame.inverse();
  current = ToPose(objectPose);
  transform->SetPoseFromSimulation(current.position, current.rotation);
  // Read after the write, so that the write itself does not look like a move by game code.
  seenChange = transform->ChangeCount();
  // The write-back counts as a change for everything below the object; the body's colliders
  // have just been placed by it, so they are up to date.
  for (ColliderState* c : solids) {
    // For a lone collider frame equals its local transform, so the body's pose is already the
    // collider's.
    c->pose = info.kind == ObjectInfo::Kind::Collider ? pose : objectPose * c->local;
    c->seenChange = c->transform->ChangeCount();
  }
}

// Works from objectPose, so it has to run after TakeSimulatedPose has refreshed it. A follower
// outside the world still gets its pose, but its Bullet object is left alone.
void BodyState::MoveFollowers() {
  for (ColliderState* c : followers) {
    c->pose = objectPose * c->local;
    c->seenChange = c->transform->ChangeCount();
    if (c->inWorld) {
      c->object->setWorldTransform(c->pose);
      c->object->setInterpolationWorldTransform(c->pose);
    }
  }
}

}  // namespace engine::physics_detail
