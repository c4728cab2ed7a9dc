/*
 * Hands each object a numbered slot on construction and takes it back on destruction, publishing
 * the slot array through `slots` for inline weak-reference look-ups.
 */
#include "platform/core/Object.h"

namespace engine {

constinit registry::detail::SlotView registry::detail::slots;

namespace {

using registry::detail::Entry;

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
    // Growth may move the array, and Lookup rejects slots beyond the published size, so both are
    // refreshed.
    registry::detail::slots = {r.entries.data(), static_cast<uint32_t>(r.entries.size())};
  } else {
    slot_ = r.freeSlots.back();
    r.freeSlots.pop_back();
  }
  r.entries[slot_].object = this;
  // The last destructor already raised this: slot 0 reused after generation 1 gives 2, so old
  // references still miss.
  generation_ = r.entries[slot_].generation;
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

size_t LiveCount() { return TheRegistry().live; }

}  // namespace registry
}  // namespace engine
