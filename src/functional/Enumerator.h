#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

namespace melodeck::Functional {

// Raised when an enumeration is asked to rewind; a fresh enumeration is started instead.
class NotSupportedException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The state of one enumeration. Destroying it releases what it holds (inner enumerations,
// buffers), so release is idempotent and happens on every path out.
template <class T>
class EnumeratorImpl {
 public:
  EnumeratorImpl() = default;
  EnumeratorImpl(const EnumeratorImpl&) = delete;
  EnumeratorImpl& operator=(const EnumeratorImpl&) = delete;
  virtual ~EnumeratorImpl() = default;
  // Advances: the next element, valid until the following call, or nullptr at the end and on
  // every later call.
  virtual const T* Next() = 0;
};

template <class T>
using EnumeratorPtr = std::unique_ptr<EnumeratorImpl<T>>;

// A consumer's handle on one enumeration: advance, current, release.
template <class T>
class Enumerator {
 public:
  Enumerator() = default;
  explicit Enumerator(EnumeratorPtr<T> impl) : impl_(std::move(impl)) {}

  // False at the end, after Release, and on every call after the first false.
  bool MoveNext() {
    if (!impl_) return false;
    current_ = impl_->Next();
    return current_ != nullptr;
  }
  // The element of the last MoveNext that returned true.
  [[nodiscard]] const T& Current() const {
    if (current_ == nullptr) throw std::logic_error("Enumerator has no current element");
    return *current_;
  }
  // Frees the enumeration; may be called at any time and more than once.
  void Release() {
    current_ = nullptr;
    impl_.reset();
  }
  [[noreturn]] void Reset() const { throw NotSupportedException("An enumeration cannot be rewound; start a new one"); }

 private:
  EnumeratorPtr<T> impl_;
  const T* current_ = nullptr;
};

namespace detail {

// Base of the library's enumerations (non-virtual; Derived provides Step() and
// ReleaseSources()): a finished enumeration stays finished, and the end or an error releases the
// sources before the advance returns. Every enumeration is made ready (observably doing nothing),
// may be started explicitly (Start), advances with Next and is released early with Release.
template <class Derived, class R>
class StepEnumerator {
 public:
  void Start() {}
  void Release() {
    if (!finished_) Finish();
  }
  const R* Next() {
    if (finished_) return nullptr;
    try {
      const R* r = static_cast<Derived*>(this)->Step();
      if (r == nullptr) Finish();
      return r;
    } catch (...) {
      Finish();
      throw;
    }
  }

 private:
  void Finish() {
    finished_ = true;
    static_cast<Derived*>(this)->ReleaseSources();
  }
  bool finished_ = false;
};

}  // namespace detail
}  // namespace melodeck::Functional
