#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown when a dead handle is dereferenced.
class MissingReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A checked, non-owning handle: tests alive and turns null when its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* object) : ptr_(object) {  // NOLINT: handles are made from pointers freely
    if (object != nullptr) life_ = static_cast<const Object*>(object)->lifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}  // NOLINT

  [[nodiscard]] bool alive() const { return life_ != nullptr && life_->alive; }
  explicit operator bool() const { return alive(); }
  [[nodiscard]] T* get() const { return alive() ? ptr_ : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!alive()) throw MissingReferenceException(ptr_ == nullptr ? "null reference" : "the object has been destroyed");
    return *ptr_;
  }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  // Dead handles equal null, as destroyed objects compare to null.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return get() == other.get();
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<detail::Life> life_;
  T* ptr_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
