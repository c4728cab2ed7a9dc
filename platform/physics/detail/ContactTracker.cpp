/*
 * Turns the outcome of a physics step into trigger and collision events for components. Collect
 * gathers the pairs that overlap or touch now and looks them up in the sorted lists of the
 * previous collect to tell new pairs from old ones, leaving a sorted event list and its contact
 * points. Deliver then walks that list, the lower serial's side first. The pair lists must stay
 * sorted because they are binary searched. Events hold Refs, not plain pointers, since a callback
 * may destroy colliders that later events name.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/TriggerOverlap.h"
#include "platform/physics/detail/WorldImpl.h"

namespace engine::physics_detail {
namespace {

// The shift brings b's layer bit to the bottom: a row of 0b1000 accepts layer 3 and refuses layer
// 2. Only a's row is read, so the two rows must agree.
bool Collide(const ColliderState& a, const ColliderState& b) { return (a.layerRow >> b.layer) & 1u; }

bool ByKey(const PairKey& x, const PairKey& y) { return x < y; }

// Still in the world as it was when the event was taken: registered, not waiting to come back,
// enabled, and its object active and not being destroyed.
bool IsLive(const WorldImpl& world, const Ref<Collider>& ref) {
  const Collider* c = ref.Get();
  if (!c) return false;
  const ColliderState& s = c->State();
  if (s.world != &world || s.pending || !s.attached) return false;
  const GameObject& o = c->GetGameObject();
  return c->IsEnabled() && !c->IsMarkedForDestroy() && o.ActiveInHierarchy() && !o.IsMarkedForDestroy();
}

// A static collider has no owner and counts as standing still.
Vec3 VelocityOf(const ColliderState& c) { return c.owner ? ToVec3(c.owner->velocityBefore) : Vec3(0.0f); }

}  // namespace

// Erasing keeps the order of the remaining keys, so both lists can still be binary searched.
void ContactTracker::Forget(uint64_t serial) {
  auto involves = [serial](const PairKey& k) { return k.a == serial || k.b == serial; };
  std::erase_if(overlaps_, involves);
  std::erase_if(touching_, involves);
}

// --- collecting ----------------------------------------------------------------------------

void ContactTracker::Collect(WorldImpl& world) {
  triggerNow_.clear();
  contactNow_.clear();
  events_.clear();
  points_.clear();
  CollectTriggers(world);
  CollectContacts(world);
  auto touchOrder = [](const Touch& x, const Touch& y) { return x.key < y.key; };

  // Sorting puts equal keys side by side, so comparing with the last key kept is enough to drop
  // repeats.
  std::sort(triggerNow_.begin(), triggerNow_.end(), touchOrder);
  std::vector<PairKey>& overlapping = nextOverlaps_;
  overlapping.clear();
  for (const Touch& t : triggerNow_) {
    if (!overlapping.empty() && overlapping.back() == t.key) continue;
    overlapping.push_back(t.key);
    // With {1,4} in the old list and {1,4}, {2,3} now, only {2,3} gives an event. A pair that has
    // ended just drops out of the list, without an event.
    if (!std::binary_search(overlaps_.begin(), overlaps_.end(), t.key, ByKey))
      events_.push_back(MakeEvent(EventKind::TriggerEnter, t));
  }
  overlaps_.swap(overlapping);

  // Points of one pair may come from several manifolds (a predictive one from continuous
  // collision, or one per compound child): one event per pair.
  std::stable_sort(contactNow_.begin(), contactNow_.end(), touchOrder);
  std::vector<PairKey>& touching = nextTouching_;
  touching.clear();
  // The inner loop moves i past a whole run of one key. Points keyed {1,2}, {1,2}, {1,5} give a
  // first event with firstPoint 0 and pointCount 2, and a second with 2 and 1.
  for (size_t i = 0; i < contactNow_.size();) {
    const Touch& first = contactNow_[i];
    const bool stays = std::binary_search(touching_.begin(), touching_.end(), first.key, ByKey);
    Event e = MakeEvent(stays ? EventKind::CollisionStay : EventKind::CollisionEnter, first);
    e.firstPoint = static_cast<uint32_t>(points_.size());
    for (; i < contactNow_.size() && contactNow_[i].key == first.key; ++i) points_.push_back(contactNow_[i].point);
    e.pointCount = static_cast<uint32_t>(points_.size()) - e.firstPoint;
    events_.push_back(std::move(e));
    touching.push_back(first.key);
  }
  touching_.swap(touching);

  // Mixes trigger and contact events into one order by serial, so delivery does not follow the
  // order of Bullet's pairs and manifolds.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
  // Raised last, because TestTrigger compares placedAt with the number of collects finished before
  // this one.
  ++collects_;
}

void ContactTracker::CollectTriggers(WorldImpl& world) {
  btBroadphasePairArray& pairs = world.Bullet().getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const ObjectInfo* first = InfoOf(pairs[i].m_pProxy0);
    const ObjectInfo* second = InfoOf(pairs[i].m_pProxy1);
    if (!first->trigger && !second->trigger) continue;
    // From here first is a trigger. If both are, the pair is still tested just once, with second
    // in the other role.
    if (!first->trigger) std::swap(first, second);
    ColliderState& trigger = *first->collider;
    // Bullet's sleepers are the still colliders and the resting bodies' triggers: moved only by
    // a push, which notes the collect count.
    const bool bothAsleep = !static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject)->isActive() &&
                            !static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)->isActive();
    switch (second->kind) {
      case ObjectInfo::Kind::Collider: TestTrigger(trigger, *second->collider, bothAsleep); break;
      case ObjectInfo::Kind::Compound:
        for (ColliderState* child : second->body->solids) TestTrigger(trigger, *child, bothAsleep);
        break;
      case ObjectInfo::Kind::Empty: break;
    }
  }
}

void ContactTracker::TestTrigger(ColliderState& trigger, ColliderState& other, bool bothAsleep) {
  // Needed although the broadphase has filtered by layer: a compound's bits are the union of its
  // children's, so a single child may not collide with the trigger's layer.
  if (!Collide(trigger, other)) return;
  const PairKey key = trigger.Serial() < other.Serial() ? PairKey{trigger.Serial(), other.Serial()}
                                                        : PairKey{other.Serial(), trigger.Serial()};
  // A collider pushed after the fifth collect notes 5, which is not below 5, so the sixth collect
  // tests it. The seventh sees 6 and may reuse the answer if both still sleep.
  if (bothAsleep && collects_ > 0 && trigger.placedAt < collects_ && other.placedAt < collects_) {
    // Neither has moved since the last collect decided them: a far obstacle at rest among the
    // road's trigger boxes is not tested again at every step.
    if (std::binary_search(overlaps_.begin(), overlaps_.end(), key, ByKey)) {
      // The kept pair is pushed again, since one missing from triggerNow_ would drop out of
      // overlaps_ and later enter anew.
      if (key.a == trigger.Serial()) triggerNow_.push_back({key, &trigger, &other, {}});
      else triggerNow_.push_back({key, &other, &trigger, {}});
    }
    return;
  }
  const btConvexShape* a = trigger.Convex();
  const btConvexShape* b = other.Convex();
  // A mesh, or a collider without a shape, has no convex form and so gives no trigger overlap.
  if (!a || !b) return;
  if (!ConvexOverlap({*a, trigger.pose, trigger.boundRadius}, {*b, other.pose, other.boundRadius})) return;
  if (trigger.Serial() < other.Serial()) triggerNow_.push_back({{trigger.Serial(), other.Serial()}, &trigger, &other, {}});
  else triggerNow_.push_back({{other.Serial(), trigger.Serial()}, &other, &trigger, {}});
}

void ContactTracker::CollectContacts(WorldImpl& world) {
  btDispatcher& dispatcher = *world.Bullet().getDispatcher();
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const ObjectInfo* info0 = InfoOf(manifold->getBody0());
    const ObjectInfo* info1 = InfoOf(manifold->getBody1());
    if (info0->trigger || info1->trigger) continue;
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& p = manifold->getContactPoint(j);
      if (p.getDistance() > 0) continue;  // a predictive point, or one about to break
      ColliderState* c0 = ColliderAt(*info0, p.m_index0);
      ColliderState* c1 = ColliderAt(*info1, p.m_index1);
      // ColliderAt gives nullptr for a child index outside the body's solids, and for a body
      // without any.
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet's normal is on body 1, pointing towards body 0.
      ContactPoint point{ToVec3((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5)),
                         ToVec3(p.m_normalWorldOnB), static_cast<float>(p.getDistance())};
      // The stored normal must point towards the lower serial's collider. Bullet's already points
      // towards c0, so it is turned only when c1 has the lower serial.
      if (c0->Serial() < c1->Serial()) {
        contactNow_.push_back({{c0->Serial(), c1->Serial()}, c0, c1, point});
      } else {
        point.normal = -point.normal;
        contactNow_.push_back({{c1->Serial(), c0->Serial()}, c1, c0, point});
      }
    }
  }
}

// Velocities are copied at collect time, so a callback that changes a body's motion does not alter
// what later events report.
ContactTracker::Event ContactTracker::MakeEvent(EventKind kind, const Touch& touch) const {
  Event e{kind, touch.key, Ref<Collider>(&touch.a->collider), Ref<Collider>(&touch.b->collider)};
  e.velocityA = VelocityOf(*touch.a);
  e.velocityB = VelocityOf(*touch.b);
  return e;
}

// --- delivering ----------------------------------------------------------------------------

void ContactTracker::Deliver(WorldImpl& world) {
  // The shared flag outlives the world, so it can still be read after a callback has destroyed the
  // world and this tracker.
  const std::shared_ptr<bool> alive = world.AliveFlag();
  const size_t count = events_.size();
  for (size_t i = 0; i < count; ++i) {
    const Event event = events_[i];  // a copy: a callback may end the world and this tracker
    // After false no member may be touched, not even events_.
    if (!DeliverSide(world, event, true, alive)) return;
    if (!DeliverSide(world, event, false, alive)) return;
  }
}

bool ContactTracker::DeliverSide(WorldImpl& world, const Event& event, bool sideA, const std::shared_ptr<bool>& alive) {
  const Ref<Collider>& self = sideA ? event.a : event.b;
  const Ref<Collider>& other = sideA ? event.b : event.a;
  // The flag must be read first, because IsLive compares against the world.
  auto live = [&] { return *alive && IsLive(world, self) && IsLive(world, other); };
  // A collider that is gone only skips this side; delivery goes on as long as the world exists.
  if (!live()) return *alive;

  std::span<const ContactPoint> contacts;
  if (event.kind != EventKind::TriggerEnter) {
    contacts = std::span<const ContactPoint>(points_.data() + event.firstPoint, event.pointCount);
    // Points are stored as a sees them, so b gets a copy with turned normals. The span is a view
    // into a buffer that is reused, so a component must copy points it wants to keep.
    if (!sideA) {
      flipped_.assign(contacts.begin(), contacts.end());
      for (ContactPoint& p : flipped_) p.normal = -p.normal;
      contacts = flipped_;
    }
  }
  // Own velocity minus the other's: if a moves at (10,0,0) into a static b, a is told (10,0,0) and
  // b (-10,0,0).
  const Vec3 relativeVelocity = sideA ? event.velocityA - event.velocityB : event.velocityB - event.velocityA;

  // The collider's own object first, then the object of the body it belongs to.
  Ref<GameObject> receivers[2];
  receivers[0] = &self->GetGameObject();
  // Without the comparison, a collider on the body's own object would get the event twice.
  if (const BodyState* owner = self->State().owner; owner && &owner->rigidbody.GetGameObject() != receivers[0].Get())
    receivers[1] = &owner->rigidbody.GetGameObject();

  for (const Ref<GameObject>& receiver : receivers) {
    const GameObject* object = receiver.Get();
    if (!object) continue;
    // Taken once, so components that a callback appends do not receive this event.
    const size_t componentCount = object->Components().size();
    for (size_t k = 0; k < componentCount; ++k) {
      if (!live()) return *alive;
      object = receiver.Get();
      // A callback may have destroyed the object or shortened its component list, so both are
      // checked again before indexing. The break ends this receiver only.
      if (!object || object->IsMarkedForDestroy() || k >= object->Components().size()) break;
      Component* component = object->Components()[k].get();
      if (!component->WasCreated() || component->IsMarkedForDestroy()) continue;
      Collider* otherCollider = other.Get();
      if (event.kind == EventKind::TriggerEnter) {
        component->TriggerEnter(*otherCollider);
      } else {
        Collision collision;
        collision.collider = otherCollider;
        collision.gameObject = &otherCollider->GetGameObject();
        collision.rigidbody = otherCollider->AttachedRigidbody();
        collision.thisCollider = self.Get();
        collision.relativeVelocity = relativeVelocity;
        collision.contacts = contacts;
        if (event.kind == EventKind::CollisionEnter) component->CollisionEnter(collision);
        else component->CollisionStay(collision);
      }
    }
  }
  return *alive;
}

}  // namespace engine::physics_detail
