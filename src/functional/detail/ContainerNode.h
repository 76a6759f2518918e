/*
 * Presents a container as a node that can be enumerated and, when it has an index, also read as a
 * list. The container's type decides at compile time between index and iterator, and `Holder`
 * between an owned and a borrowed container. An enumeration reaches the container through a plain
 * pointer, so the node and a borrowed container must both stay in place while it is in use.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

#include "functional/Enumerator.h"
#include "functional/SeqSource.h"

namespace melodeck::Functional::detail {

// The result must be exactly const T&, so a std::vector<bool>, whose const operator[] returns a
// bool by value, is read by iterator.
template <class C, class T>
concept IndexedContainer = requires(const C& c, size_t i) {
  { c[i] } -> std::same_as<const T&>;
  { c.size() } -> std::convertible_to<size_t>;
};

// A sequence over a container: by index when it has one (the size and each element are read
// when the enumeration reaches them), else by iterator. `Holder` is C (owned) or const C* (read
// in place; the caller keeps the container alive).
template <class T, class C, class Holder>
class ContainerNode final : public IndexedList<T> {
  static constexpr bool kIndexed = IndexedContainer<C, T>;

 public:
  using value_type = T;

  explicit ContainerNode(Holder holder) : holder_(std::move(holder)) {}
  ContainerNode(const ContainerNode&) = default;
  ContainerNode(ContainerNode&&) noexcept = default;

  [[nodiscard]] const C& container() const {
    if constexpr (std::is_pointer_v<Holder>) {
      return *holder_;
    } else {
      return holder_;
    }
  }
  [[nodiscard]] const IndexedList<T>* AsIndexedList() const {
    if constexpr (kIndexed) {
      return this;
    } else {
      return nullptr;
    }
  }
  [[nodiscard]] size_t Count() const override { return static_cast<size_t>(std::ranges::distance(container())); }
  [[nodiscard]] const T& At(size_t index) const override {
    if constexpr (kIndexed) {
      return container()[index];
    } else {
      // Walks from the beginning, so for a std::list the cost grows with `index`, which must be
      // below Count().
      return *std::ranges::next(std::ranges::begin(container()), static_cast<std::ptrdiff_t>(index));
    }
  }

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const ContainerNode& n) : c_(&n.container()) {}
    const T* Step() {
      const C& c = *c_;
      if constexpr (kIndexed) {
        if (index_ >= c.size()) return nullptr;
        return &c[index_++];
      } else {
        if (!started_) {
          started_ = true;
          it_ = std::ranges::begin(c);
        } else {
          // The iterator moves at the start of the next advance, not after a return, so a returned
          // pointer still belongs to the current position.
          ++it_;
        }
        if (it_ == std::ranges::end(c)) return nullptr;
        if constexpr (std::is_same_v<decltype(*it_), const T&>) {
          return &*it_;
        } else {
          // A dereference that gives a temporary leaves no element to point at, so the value is
          // kept here until the next advance replaces it.
          value_.emplace(*it_);
          return &*value_;
        }
      }
    }
    void ReleaseSources() {}

   private:
    const C* c_;
    size_t index_ = 0;
    std::ranges::iterator_t<const C> it_{};
    bool started_ = false;
    std::optional<T> value_;
  };

 private:
  Holder holder_;
};

}  // namespace melodeck::Functional::detail
