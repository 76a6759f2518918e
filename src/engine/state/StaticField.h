#pragma once

#include "engine/state/Instance.h"

namespace engine {

// A plain static field of a facade ("Overlord::ProjectScorePath") whose value lives in the
// installed Instance of its Holder, so the application object or a test owns it. Tag tells
// apart two fields of one type.
template <class T, class Tag>
class StaticField {
 public:
  struct Holder {
    T value{};
  };
  using Scope = typename Instance<Holder>::Scope;

  StaticField() = default;
  StaticField(const StaticField&) = delete;
  StaticField& operator=(const StaticField&) = delete;

  StaticField& operator=(T value) {
    Instance<Holder>::Get().value = std::move(value);
    return *this;
  }
  [[nodiscard]] const T& get() const { return Instance<Holder>::Get().value; }
  operator const T&() const { return get(); }  // NOLINT: reads as the field itself
  friend bool operator==(const StaticField& field, const T& value) { return field.get() == value; }
};

}  // namespace engine
