#pragma once

namespace testing_support {

// Counts global operator new calls while an AllocationCounter is alive (for tests that prove
// a path allocates nothing).
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  [[nodiscard]] int count() const;
};

}  // namespace testing_support
