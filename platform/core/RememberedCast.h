#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// dynamic_cast<T*>(p), with the answer remembered per concrete class of *p. Walks that ask the
// same question of the same few classes every frame (the canvas layout asks each component of
// each element whether it is a group or a rectangle) then pay a table look-up instead of a walk
// through the class hierarchy.
//
// Whether a concrete class is a T is always the same answer, and for a downcast from a
// non-virtual base static_cast then finds the same T that dynamic_cast does. The table is keyed
// by the class's type_info object, so a class is never mistaken for another; two classes sharing
// a slot only take turns.
template <class T, class From>
T* RememberedCast(From* p) {
  static_assert(std::is_base_of_v<From, T>, "a downcast");
  if (!p) return nullptr;
  struct Answer {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  constexpr size_t kSlots = 64;
  thread_local Answer answers[kSlots];
  const std::type_info* type = &typeid(*p);
  Answer& a = answers[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
  if (a.type != type) {
    T* t = dynamic_cast<T*>(p);
    a.type = type;
    a.is = t != nullptr;
    return t;
  }
  return a.is ? static_cast<T*>(p) : nullptr;
}

}  // namespace engine
