/*
 * Puts project rows in ascending order of one field and names the sort types for messages. Sort
 * never moves a row while comparing: it sorts row numbers and carries the rows over at the end.
 * Titles, authors and colours are first turned into ranks by CollationRanks, while dates go
 * through Compare on the rows themselves. Both routes have to agree on direction, above all for
 * colours, which run backwards.
 */
#include "app/projects/ProjectSorting.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "framework/UnknownEnumValueException.h"
#include "functional/ListExtensions.h"
#include "io/filebrowser/NameCollation.h"

namespace melodeck {

namespace {

// Needs nothing of T but operator<; two values of which neither is less count as equal and give 0.
template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The place of each text in the collation's order; texts the collation finds equal share one.
std::vector<int> CollationRanks(const std::vector<std::string>& texts, const NameCollation& names) {
  std::vector<size_t> order(texts.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return names.Compare(texts[a], texts[b]) < 0; });
  std::vector<int> ranks(texts.size());
  int rank = 0;
  // The rank rises only where a text differs from the one before it in sorted order. The texts
  // "b", "a", "b" give the order 1, 0, 2 and so the ranks 1, 0, 1.
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && names.Compare(texts[order[i - 1]], texts[order[i]]) != 0) ++rank;
    ranks[order[i]] = rank;
  }
  return ranks;
}

}  // namespace

std::string ProjectSorting::Name(ProjectSortType type) {
  switch (type) {
    case ProjectSortType::Title: return "Title";
    case ProjectSortType::Author: return "Author";
    case ProjectSortType::ModificationDate: return "ModificationDate";
    case ProjectSortType::CreationDate: return "CreationDate";
    case ProjectSortType::Color: return "Color";
  }
  // Reached only by a number outside the enumeration, which is then shown as digits: a cast 7
  // gives "7". The exceptions below rely on this to name the bad value.
  return std::to_string(static_cast<int>(type));
}

int ProjectSorting::Compare(const ProjectMeta& a, const ProjectMeta& b, ProjectSortType type, const NameCollation& names) {
  switch (type) {
    case ProjectSortType::Title: return names.Compare(a.Title.value_or(""), b.Title.value_or(""));
    case ProjectSortType::Author: return names.Compare(a.Author.value_or(""), b.Author.value_or(""));
    case ProjectSortType::ModificationDate: return Order(a.ModificationDate, b.ModificationDate);
    case ProjectSortType::CreationDate: return Order(a.CreationDate, b.CreationDate);
    // The swapped arguments do here what the sign of -1 does in Sort; a change to one needs the
    // same change in the other.
    case ProjectSortType::Color: return names.Compare(b.HexColor.value_or(""), a.HexColor.value_or(""));
  }
  throw UnknownEnumValueException(fmt::format("Unknown {0} {1}", "ProjectSortType", Name(type)));
}

void ProjectSorting::Sort(std::vector<ProjectMetaSelection>& rows, ProjectSortType type, const NameCollation& names) {
  // The insertion sort runs over row numbers keyed by small integers: texts are ranked by the
  // collation once, n log n comparisons, instead of once per step of the sort.
  std::vector<int> keys(rows.size());
  // Assigned inside the switch but called after it, so whatever it captures by reference must
  // outlive the case. That is why the keys are declared out here, while the sign is captured by
  // value.
  std::function<int(size_t, size_t)> compare;
  auto text = [&rows](ProjectSortType t, size_t i) -> std::string {
    const ProjectMeta& meta = rows[i].projectMeta;
    switch (t) {
      case ProjectSortType::Title: return meta.Title.value_or("");
      case ProjectSortType::Author: return meta.Author.value_or("");
      default: return meta.HexColor.value_or("");
    }
  };
  switch (type) {
    case ProjectSortType::Title:
    case ProjectSortType::Author:
    case ProjectSortType::Color: {
      std::vector<std::string> texts(rows.size());
      for (size_t i = 0; i < rows.size(); ++i) texts[i] = text(type, i);
      keys = CollationRanks(texts, names);
      // Colours run the other way.
      const int sign = type == ProjectSortType::Color ? -1 : 1;
      // For colours, rank 0 against rank 1 gives 1, so the higher rank comes first. Equal ranks
      // still give 0, so ties keep their order, which turning the sorted list round would not do.
      compare = [&keys, sign](size_t a, size_t b) { return sign * Order(keys[a], keys[b]); };
      break;
    }
    case ProjectSortType::ModificationDate:
    case ProjectSortType::CreationDate:
      compare = [&rows, type, &names](size_t a, size_t b) { return Compare(rows[a].projectMeta, rows[b].projectMeta, type, names); };
      break;
    // Thrown before a row has been moved, so the caller's list is unchanged.
    default: throw UnknownEnumValueException(fmt::format("Unknown {0} {1}", "ProjectSortType", Name(type)));
  }
  std::vector<size_t> order(rows.size());
  std::iota(order.begin(), order.end(), size_t{0});
  Functional::ListExtensions::StableInsertionSort(order, compare);
  std::vector<ProjectMetaSelection> sorted;
  sorted.reserve(rows.size());
  // Rows may be moved from only now, because the date comparison reads them in place during the
  // sort. The order holds each row number once, so no row is moved twice.
  for (size_t i : order) sorted.push_back(std::move(rows[i]));
  rows = std::move(sorted);
}

}  // namespace melodeck
