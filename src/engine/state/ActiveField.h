#pragma once

#include <cstddef>
#include <memory>

#include "engine/state/Instance.h"

namespace engine {

// A static field of a facade that holds the active shared T ("Settings::Active"): it reads and
// writes like a shared pointer, and its value lives in the installed Instance of its Holder, so
// the application object or a test owns it. With MadeAtStart a fresh holder holds a new T.
template <class T, bool MadeAtStart = false>
class ActiveField {
 public:
  struct Holder {
    std::shared_ptr<T> value = MadeAtStart ? std::make_shared<T>() : nullptr;
  };
  using Scope = typename Instance<Holder>::Scope;

  ActiveField() = default;
  ActiveField(const ActiveField&) = delete;
  ActiveField& operator=(const ActiveField&) = delete;

  ActiveField& operator=(std::shared_ptr<T> value) {
    Slot() = std::move(value);
    return *this;
  }
  void reset() { Slot().reset(); }
  [[nodiscard]] const std::shared_ptr<T>& shared() const { return Slot(); }
  operator const std::shared_ptr<T>&() const { return Slot(); }  // NOLINT: reads as the field itself
  T* operator->() const { return Slot().get(); }
  T& operator*() const { return *Slot(); }
  explicit operator bool() const { return static_cast<bool>(Slot()); }
  friend bool operator==(const ActiveField& field, std::nullptr_t) { return !field; }

 private:
  static std::shared_ptr<T>& Slot() { return Instance<Holder>::Get().value; }
};

}  // namespace engine
