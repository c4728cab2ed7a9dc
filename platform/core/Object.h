#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Base of everything a weak reference can point at: scene objects and components. Each lives in
// a slot of the process-wide registry; the slot's generation changes when the object goes, so a
// reference taken before reads as empty afterwards, also across scene loads.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }
  // Increases with every object made in the process: the creation order.
  uint64_t Serial() const { return serial_; }

 private:
  uint32_t slot_;
  uint32_t generation_;
  uint64_t serial_;
};

namespace registry {
namespace detail {
struct Entry {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Where the registry's slots are now: weak references read through it on every access, many
// thousand times a frame, so the lookup is inline and this view is constant-initialised (no
// guard on each read). The registry moves it whenever its slots grow.
struct SlotView {
  const Entry* entries = nullptr;
  uint32_t size = 0;
};
extern constinit SlotView slots;
}  // namespace detail

// The object in a slot if its generation still matches, else nullptr.
inline Object* Lookup(uint32_t slot, uint32_t generation) {
  if (slot >= detail::slots.size) return nullptr;
  const detail::Entry& e = detail::slots.entries[slot];
  return e.generation == generation ? e.object : nullptr;
}
// Objects alive in the process (for leak checks in tests and the soak).
size_t LiveCount();
}  // namespace registry

}  // namespace engine
