#pragma once

#include <cstddef>

namespace editor_test {

// Counts the heap allocations made on this thread while one lives (this test executable
// replaces the global operator new to count).
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  [[nodiscard]] size_t Count() const;

 private:
  size_t start_;
  bool wasCounting_;
};

}  // namespace editor_test
