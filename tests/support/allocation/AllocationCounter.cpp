#include "tests/support/allocation/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

// Every form that the plain delete below may be asked to free is replaced too: the standard
// library's nothrow new (std::stable_sort's buffer) is freed with a plain delete, and an
// AddressSanitizer build would otherwise hand it an allocation of its own allocator.
void* CountedAllocation(std::size_t size) noexcept {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace testsupport {

AllocationCounter::AllocationCounter() {
  gAllocations = 0;
  gCounting = true;
}
AllocationCounter::~AllocationCounter() { gCounting = false; }
long AllocationCounter::Count() const { return gAllocations.load(); }

}  // namespace testsupport
