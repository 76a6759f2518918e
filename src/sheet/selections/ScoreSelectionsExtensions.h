#pragma once

#include <vector>

#include "functional/Seq.h"

namespace melodeck {

class ScoreSelectionsExtensions {
 public:
  ScoreSelectionsExtensions() = delete;

  // Walks every sequence once into a list: the snapshot of a selection taken before an edit.
  template <class T>
  [[nodiscard]] static std::vector<std::vector<T>> ToListOfLists(const std::vector<Functional::Seq<T>>& sequences) {
    std::vector<std::vector<T>> lists;
    lists.reserve(sequences.size());
    for (const auto& sequence : sequences) {
      std::vector<T>& list = lists.emplace_back();
      for (const T& item : sequence) list.push_back(item);
    }
    return lists;
  }
};

}  // namespace melodeck
