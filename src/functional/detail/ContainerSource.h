/*
 * Serves a container as a shared source: each enumeration holds a shared_ptr to the source and
 * keeps its own position, so several can pass over one container independently. That reference
 * keeps an owned container alive, while a borrowed one still depends on the caller. Containers
 * with an index also offer themselves as a list; for the others AsIndexedList returns null and
 * enumeration goes by iterator.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

#include "functional/SeqSource.h"

namespace melodeck::Functional::detail {

template <class C, class T>
concept IndexedContainer = requires(const C& c, size_t i) {
  { c[i] } -> std::same_as<const T&>;
  { c.size() } -> std::convertible_to<size_t>;
};

// A sequence over a container: by index when it has one (the size and each element are read
// when the enumeration reaches them), else by iterator. `Holder` is C (owned) or const C* (read
// in place; the caller keeps the container alive).
template <class T, class C, class Holder>
class ContainerSource final : public RecordedSource<ContainerSource<T, C, Holder>, T>, public IndexedList<T> {
  static constexpr bool kIndexed = IndexedContainer<C, T>;

 public:
  explicit ContainerSource(Holder holder) : holder_(std::move(holder)) {}

  [[nodiscard]] const C& container() const {
    if constexpr (std::is_pointer_v<Holder>) {
      return *holder_;
    } else {
      return holder_;
    }
  }
  [[nodiscard]] const IndexedList<T>* AsIndexedList() const override {
    if constexpr (kIndexed) {
      return this;
    } else {
      return nullptr;
    }
  }
  [[nodiscard]] size_t Count() const override {
    if constexpr (kIndexed) {
      return container().size();
    } else {
      return static_cast<size_t>(std::ranges::distance(container()));
    }
  }
  [[nodiscard]] const T& At(size_t index) const override {
    if constexpr (kIndexed) {
      return container()[index];
    } else {
      return *std::ranges::next(std::ranges::begin(container()), static_cast<std::ptrdiff_t>(index));
    }
  }

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    // `c_` is taken from `s_`, not from the moved-out parameter, which relies on `s_` being
    // declared before `c_`.
    explicit Enumeration(std::shared_ptr<const ContainerSource> s) : s_(std::move(s)), c_(&s_->container()) {}
    const T* Step() {
      const C& c = *c_;
      if constexpr (kIndexed) {
        if (index_ >= c.size()) return nullptr;
        return &c[index_++];
      } else {
        // An empty optional means that nothing has been read yet, so the iterator type needs no
        // default constructor. Over a std::list of 4 and 5, the first advance emplaces begin, the
        // second increments to 5, and the third increments to the end and returns null.
        if (!it_) {
          it_.emplace(std::ranges::begin(c));
        } else {
          ++*it_;
        }
        if (*it_ == std::ranges::end(c)) return nullptr;
        if constexpr (std::is_same_v<decltype(**it_), const T&>) {
          return &**it_;
        } else {
          // Holds a value that the iterator returned as a temporary or a converted type, so that
          // the pointer stays valid until the next advance.
          value_.emplace(**it_);
          return &*value_;
        }
      }
    }
    void ReleaseSources() {}

   private:
    std::shared_ptr<const ContainerSource> s_;
    const C* c_;
    size_t index_ = 0;
    std::optional<std::ranges::iterator_t<const C>> it_;
    std::optional<T> value_;
  };

 private:
  Holder holder_;
};

}  // namespace melodeck::Functional::detail
