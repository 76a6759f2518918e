#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> active{0};
std::atomic<int> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (active > 0) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The nothrow form too (temporary buffers use it), so every pair stays malloc and free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (active > 0) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace testing_support {

AllocationCounter::AllocationCounter() {
  allocations = 0;
  ++active;
}
AllocationCounter::~AllocationCounter() { --active; }
int AllocationCounter::count() const { return allocations; }

}  // namespace testing_support
