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
// The object in a slot if its generation still matches, else nullptr.
Object* Lookup(uint32_t slot, uint32_t generation);
// Objects alive in the process (for leak checks in tests and the soak).
size_t LiveCount();
}  // namespace registry

}  // namespace engine
