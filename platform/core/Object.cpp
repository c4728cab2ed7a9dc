/*
 * Gives each live Object a slot in a process-wide table and resolves weak references by slot and
 * generation. Freed slots go on a list and are handed out again before the table grows.
 */
#include "platform/core/Object.h"

namespace engine {
namespace {

struct Entry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Entry> entries;
  std::vector<uint32_t> freeSlots;
  uint64_t nextSerial = 1;
  size_t live = 0;
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

}  // namespace

Object::Object() {
  Registry& r = TheRegistry();
  if (r.freeSlots.empty()) {
    slot_ = static_cast<uint32_t>(r.entries.size());
    r.entries.push_back({});
  } else {
    slot_ = r.freeSlots.back();
    r.freeSlots.pop_back();
  }
  r.entries[slot_].object = this;
  generation_ = r.entries[slot_].generation;
  // Slots are reused but serials are not, so only the serial tells the creation order.
  serial_ = r.nextSerial++;
  ++r.live;
}

Object::~Object() {
  Registry& r = TheRegistry();
  Entry& e = r.entries[slot_];
  e.object = nullptr;
  ++e.generation;  // every reference to this slot now reads as empty
  r.freeSlots.push_back(slot_);
  --r.live;
}

namespace registry {

// Example: the object in slot 5, generation 1, is destroyed and the slot reused. The new object
// has generation 2, so Lookup(5, 1) gives nullptr and Lookup(5, 2) the new object.
Object* Lookup(uint32_t slot, uint32_t generation) {
  Registry& r = TheRegistry();
  if (slot >= r.entries.size()) return nullptr;
  const Entry& e = r.entries[slot];
  return e.generation == generation ? e.object : nullptr;
}

size_t LiveCount() { return TheRegistry().live; }

}  // namespace registry
}  // namespace engine
