#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "functional/Comparer.h"
#include "functional/NullReferenceException.h"
#include "functional/RandomSource.h"
#include "functional/Seq.h"
#include "functional/detail/NodeBase.h"

namespace melodeck::Functional {

namespace detail {

template <class L>
using ListElement = std::remove_cvref_t<decltype(std::declval<L&>().at(0))>;

// Removes by index: the list's own RemoveAt when it has one, else erase after a checked read.
template <class L>
void RemoveAt(L& list, size_t index) {
  if constexpr (requires { list.RemoveAt(index); }) {
    list.RemoveAt(index);
  } else {
    (void)list.at(index);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  }
}
template <class L, class T>
void InsertAt(L& list, size_t index, T&& value) {
  if constexpr (requires { list.Insert(index, std::forward<T>(value)); }) {
    list.Insert(index, std::forward<T>(value));
  } else {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::forward<T>(value));
  }
}

// What "the very same object" means for an element: the pointee of a pointer or handle, else
// the element's own address.
template <class T>
const void* IdentityOf(const T& x) {
  if constexpr (std::is_pointer_v<T>) {
    return static_cast<const void*>(x);
  } else if constexpr (requires { x.get(); }) {
    return static_cast<const void*>(x.get());
  } else {
    return static_cast<const void*>(std::addressof(x));
  }
}

// The text form of an element: its ToString() when it has one, else its formatted text;
// pointers and handles give their object's text and need an object.
template <class T>
std::string TextOf(const T& x) {
  if constexpr (std::is_pointer_v<T> || requires { x.get(); *x; }) {
    if (x == nullptr) throw NullReferenceException("ToStringAllElements: a null element has no text form");
    return TextOf(*x);
  } else if constexpr (requires { { x.ToString() } -> std::convertible_to<std::string>; }) {
    return x.ToString();
  } else if constexpr (fmt::is_formattable<T>::value) {
    return fmt::format("{}", x);
  } else {
    std::ostringstream out;
    out << x;
    return out.str();
  }
}

}  // namespace detail

// Operations on indexable lists (std::vector, ListSlice, ...), in place. Indexes are checked by
// the list, which raises std::out_of_range.
class ListExtensions {
 public:
  ListExtensions() = delete;

  // True when some element is the very object `t` (identity, never equality).
  template <class L, class T>
  [[nodiscard]] static bool ContainsByReference(const L& list, const T& t) {
    const void* wanted = detail::IdentityOf(t);
    for (size_t i = 0; i < list.size(); ++i) {
      if (detail::IdentityOf(list.at(i)) == wanted) return true;
    }
    return false;
  }

  // Lazily (element, index): the count is read once at the first step, each element when its
  // step reads it; a list that shrinks meanwhile raises std::out_of_range.
  template <class L>
  [[nodiscard]] static auto Enumerate(const L& list) {
    return Lazy(EnumerateNode<L, detail::ListElement<L>>(&list));
  }

  // Fisher-Yates from the end, with a newly seeded generator.
  template <class L>
  static void Shuffle(L& list) {
    SeededRandom generator;
    Shuffle(list, generator);
  }
  template <class L>
  static void Shuffle(L& list, RandomSource& generator) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = generator.Range(0, n);
      --n;
      auto held = std::move(list.at(static_cast<size_t>(k)));
      list.at(static_cast<size_t>(k)) = std::move(list.at(static_cast<size_t>(n)));
      list.at(static_cast<size_t>(n)) = std::move(held);
    }
  }

  template <class L>
  static void Swap(L& list, int index1, int index2) {
    auto& a = list.at(static_cast<size_t>(index1));
    auto& b = list.at(static_cast<size_t>(index2));
    auto held = std::move(a);
    a = std::move(b);
    b = std::move(held);
  }

  template <class L>
  [[nodiscard]] static auto ChooseRandom(const L& list, RandomSource& random = RandomSource::Shared()) {
    return list.at(static_cast<size_t>(random.Range(0, static_cast<int>(list.size()))));
  }

  template <class L>
  [[nodiscard]] static auto& Last(L& list) {
    return list.at(list.size() - 1);
  }
  template <class L>
  static void RemoveLast(L& list) {
    detail::RemoveAt(list, list.size() - 1);
  }
  // Removes the element with the highest index that equals `item`.
  template <class L, class T>
  static bool RemoveLastOccurrenceOf(L& list, const T& item) {
    for (size_t i = list.size(); i-- > 0;) {
      if (list.at(i) == item) {
        detail::RemoveAt(list, i);
        return true;
      }
    }
    return false;
  }

  // (index + Count) rem Count, truncated toward zero: wraps a negative index once; an empty
  // list gives `index` unchanged.
  template <class L>
  [[nodiscard]] static int WrapIndex(const L& list, int index) {
    const auto c = static_cast<long long>(list.size());
    if (c == 0) return index;
    return static_cast<int>((static_cast<long long>(index) + c) % c);
  }

  // Element-wise equality; a missing or empty list equals only a missing or empty one.
  template <class L>
  [[nodiscard]] static bool SequenceEquals(const L* l1, const L* l2) {
    const bool empty1 = l1 == nullptr || l1->size() == 0;
    const bool empty2 = l2 == nullptr || l2->size() == 0;
    if (empty1) return empty2;
    if (empty2 || l1->size() != l2->size()) return false;
    for (size_t i = 0; i < l1->size(); ++i) {
      if (!(l1->at(i) == l2->at(i))) return false;
    }
    return true;
  }
  template <class L>
  [[nodiscard]] static bool SequenceEquals(const L& l1, const L& l2) {
    return SequenceEquals(&l1, &l2);
  }

  // Stable sort of the whole list through a buffer, written back by index.
  template <class L, class T>
  static void StableSort(L& list, const Comparer<T>& comparer) {
    std::vector<T> buffer;
    buffer.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) buffer.push_back(list.at(i));
    std::stable_sort(buffer.begin(), buffer.end(), [&](const T& a, const T& b) { return comparer.Compare(a, b) < 0; });
    for (size_t i = 0; i < buffer.size(); ++i) list.at(i) = std::move(buffer[i]);
  }

  // Insertion sort of the first `length` elements (all when negative) by adjacent swaps; only a
  // strictly negative comparison moves an element, always passed the moving element first.
  template <class L, class Fn>
  static void StableInsertionSort(L& list, Fn comparison, int length = -1) {
    if (length < 0) length = static_cast<int>(list.size());
    for (int i = 1; i < length; ++i) {
      int a = i;
      while (std::invoke(comparison, list.at(static_cast<size_t>(a)), list.at(static_cast<size_t>(a - 1))) < 0) {
        Swap(list, a - 1, a);
        if (a < 2) break;
        --a;
      }
    }
  }

  // Inserts before the first element that `element` orders strictly below; returns its index.
  template <class L, class T, class Fn>
  static int InsertSorted(L& list, T element, Fn comparison) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
      if (std::invoke(comparison, element, list.at(i)) < 0) {
        detail::InsertAt(list, i, std::move(element));
        return static_cast<int>(i);
      }
    }
    detail::InsertAt(list, count, std::move(element));
    return static_cast<int>(count);
  }

  // True when no element orders below its predecessor.
  template <class L>
  [[nodiscard]] static bool IsSorted(const L& list) {
    for (size_t i = 1; i < list.size(); ++i) {
      if (list.at(i) < list.at(i - 1)) return false;
    }
    return true;
  }

  // The elements' texts joined with `separator`; `mapper` gives each text (default: the
  // element's own text form).
  template <class L>
  [[nodiscard]] static std::string ToStringAllElements(const L& list, const std::string& separator = ", ") {
    return ToStringAllElements(list, separator, [](const auto& x) { return detail::TextOf(x); });
  }
  template <class L, class Fn>
  [[nodiscard]] static std::string ToStringAllElements(const L& list, const std::string& separator, Fn mapper) {
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) texts.push_back(std::invoke(mapper, list.at(i)));
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) out += separator;
      out += texts[i];
    }
    return out;
  }

 private:
  template <class L, class T>
  class EnumerateNode : public detail::NodeBase<std::pair<T, int>> {
   public:
    explicit EnumerateNode(const L* list) : list_(list) {}

    class Enumeration : public detail::StepEnumerator<Enumeration, std::pair<T, int>> {
     public:
      explicit Enumeration(const EnumerateNode& n) : list_(n.list_) {}
      const std::pair<T, int>* Step() {
        if (!counted_) {
          counted_ = true;
          count_ = list_->size();
        }
        if (index_ >= count_) return nullptr;
        value_.emplace(list_->at(index_), static_cast<int>(index_));
        ++index_;
        return &*value_;
      }
      void ReleaseSources() {}

     private:
      const L* list_;
      size_t count_ = 0;
      bool counted_ = false;
      size_t index_ = 0;
      std::optional<std::pair<T, int>> value_;
    };

   private:
    const L* list_;
  };
};

}  // namespace melodeck::Functional
