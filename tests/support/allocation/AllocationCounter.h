#pragma once
// Counts the allocations made through operator new while one of these is alive, so a test can
// show that a query allocates nothing. A test program that links this replaces the global
// operator new.
namespace testsupport {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  long Count() const;
};

}  // namespace testsupport
