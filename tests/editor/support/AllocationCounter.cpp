/*
 * Replaces the global allocation operators of the executable so that heap allocations can be
 * counted per thread. Every form of new ends in one of two helpers, which bump a thread-local
 * total while counting is switched on, and every form of delete ends in free. A counter object
 * notes the total when it is made and reports the difference, so the total itself is never reset.
 */
#include "editor/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool counting = false;
thread_local size_t allocations = 0;

void* Allocate(size_t size) {
  // Counted before the memory is obtained, so an attempt that then throws is counted too.
  if (counting) ++allocations;
  // malloc may return null for zero bytes, which would look like a failure here, so one byte is
  // asked for instead.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(size_t size, std::align_val_t alignment) {
  if (counting) ++allocations;
  const size_t a = static_cast<size_t>(alignment);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at
  // alignment 16 become (20 + 15) / 16 * 16 = 32.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

template <class F>
void* NoThrow(F allocate) noexcept {
  // The callers are noexcept, so a bad_alloc that got past this point would end the program.
  try {
    return allocate();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
// The nothrow forms too: left to the runtime (a sanitizer's, say) they would allocate memory that
// the deletes below cannot free.
void* operator new(size_t size, const std::nothrow_t&) noexcept { return NoThrow([&] { return Allocate(size); }); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return NoThrow([&] { return Allocate(size); }); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return NoThrow([&] { return AllocateAligned(size, a); });
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return NoThrow([&] { return AllocateAligned(size, a); });
}
// Memory from malloc and from aligned_alloc is both released by free, so the deletes ignore size
// and alignment. They leave the total alone: Count tells allocations made, not blocks still held.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace editor_test {

// Counters may nest: the inner one remembers that counting was already on, and its destructor
// leaves it on for the outer one. With the total at 7 on construction and 10 later, Count gives 3.
AllocationCounter::AllocationCounter() : start_(allocations), wasCounting_(counting) { counting = true; }
AllocationCounter::~AllocationCounter() { counting = wasCounting_; }
size_t AllocationCounter::Count() const { return allocations - start_; }

}  // namespace editor_test
