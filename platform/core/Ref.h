#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/core/Check.h"
#include "platform/core/Object.h"

namespace engine {

// A weak reference to a scene object or component. It reads as empty once its target has been
// destroyed; "if X exists" is `if (ref)`. Raw pointers live only inside one call.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, a Ref is taken from any pointer
    if (target) {
      slot_ = static_cast<const Object*>(target)->Slot();
      generation_ = static_cast<const Object*>(target)->Generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(registry::Lookup(slot_, generation_));
  }
  // Reading through a reference is for one whose target is known to exist: test `if (ref)` first.
  T* operator->() const {
    T* target = Get();
    ENGINE_CHECK(target, "read through an empty reference (never set, or its target is destroyed)");
    return target;
  }
  T& operator*() const {
    T* target = Get();
    ENGINE_CHECK(target, "read through an empty reference (never set, or its target is destroyed)");
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool Is(const T* p) const { return p && Get() == p; }
  void Reset() { slot_ = 0; generation_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: empty; live generations start at 1
};

}  // namespace engine
