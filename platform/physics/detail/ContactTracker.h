#pragma once
// Internal: which colliders overlap or touch, step to step, and the events that follow.
#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

namespace engine {
class Collider;
}

namespace engine::physics_detail {

class WorldImpl;
struct ColliderState;

// A pair of colliders by creation serial, the lower first: the order events are delivered in.
struct PairKey {
  uint64_t a = 0;
  uint64_t b = 0;
  auto operator<=>(const PairKey&) const = default;
};

class ContactTracker {
 public:
  // A collider left the world: when it comes back, its overlaps and contacts are new.
  void Forget(uint64_t serial);
  // After a step, on the post-step poses: decides trigger overlaps, reads solid contacts from
  // the step's manifolds, and builds the sorted snapshot of enter and stay events.
  void Collect(WorldImpl& world);
  // Delivers the snapshot, re-checking before each call that both colliders are still in the
  // world, enabled and active. Stops at once if a callback destroyed the world.
  void Deliver(WorldImpl& world);

  size_t OverlapCount() const { return overlaps_.size(); }
  // How many collects have run: colliders note it when they are placed, and a trigger pair of two
  // sleeping colliders placed before the last collect keeps that collect's answer.
  uint64_t Collects() const { return collects_; }
  size_t TouchCount() const { return touching_.size(); }

 private:
  enum class EventKind { TriggerEnter, CollisionEnter, CollisionStay };
  struct Event {
    EventKind kind;
    PairKey key;
    Ref<Collider> a;  // the lower serial
    Ref<Collider> b;
    Vec3 velocityA{0.0f};
    Vec3 velocityB{0.0f};
    uint32_t firstPoint = 0;  // into points_, as a sees them
    uint32_t pointCount = 0;
  };
  struct Touch {
    PairKey key;
    ColliderState* a;
    ColliderState* b;
    ContactPoint point;  // as a sees it
  };

  void CollectTriggers(WorldImpl& world);
  void CollectContacts(WorldImpl& world);
  void TestTrigger(ColliderState& trigger, ColliderState& other, bool bothAsleep);
  Event MakeEvent(EventKind kind, const Touch& touch) const;
  // false when the world is gone
  bool DeliverSide(WorldImpl& world, const Event& event, bool sideA, const std::shared_ptr<bool>& alive);

  uint64_t collects_ = 0;
  std::vector<PairKey> overlaps_;  // trigger pairs overlapping after the last step, sorted
  std::vector<PairKey> touching_;  // solid pairs touching after the last step, sorted
  std::vector<PairKey> nextOverlaps_;  // being built; swapped in (kept for their capacity)
  std::vector<PairKey> nextTouching_;
  std::vector<Touch> triggerNow_;
  std::vector<Touch> contactNow_;
  std::vector<Event> events_;
  std::vector<ContactPoint> points_;
  std::vector<ContactPoint> flipped_;  // the b side's view of the event being delivered
};

}  // namespace engine::physics_detail
