/*
 * Orders entries with one three-way comparison, which the sort turns into a "goes before" test.
 * Folders and files are separated first, then the chosen column decides, and names settle ties in
 * times and sizes.
 */
#include "io/filebrowser/FileBrowserSorting.h"

#include <algorithm>

namespace melodeck {

namespace {

// Needs nothing but <, so times and lengths share it and no large difference has to fit into an
// int.
template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int FileBrowserSorting::Compare(const engine::FileSystemEntry& a, const engine::FileSystemEntry& b, FileBrowserColumnType column,
                                SortType sort, const NameCollation& names) {
  const int reverse = sort == SortType::Ascending ? 1 : -1;
  // The direction turns this too: folders lead when ascending and trail when descending.
  if (a.IsDirectory() != b.IsDirectory()) return (a.IsDirectory() ? -1 : 1) * reverse;
  const bool folders = a.IsDirectory();
  int order = 0;
  switch (column) {
    case FileBrowserColumnType::Name:
      return names.Compare(a.Name, b.Name) * reverse;
    case FileBrowserColumnType::CreationDate:
      order = Order(a.CreationTime, b.CreationTime) * reverse;
      break;
    case FileBrowserColumnType::ModificationDate:
      order = Order(a.LastWriteTime, b.LastWriteTime) * reverse;
      break;
    case FileBrowserColumnType::Size:
      // Folders aren't compared by size; they stay A to Z in both directions.
      if (folders) return names.Compare(a.Name, b.Name);
      order = Order(a.Length, b.Length) * reverse;
      // Unlike equal times, equal sizes turn their names with the direction: descending gives Z to
      // A.
      if (order == 0) return names.Compare(a.Name, b.Name) * reverse;
      return order;
    case FileBrowserColumnType::Image:
      return 0;
  }
  // Equal times: names A to Z in either direction.
  return order != 0 ? order : names.Compare(a.Name, b.Name);
}

void FileBrowserSorting::Sort(std::vector<engine::FileSystemEntry>& entries, FileBrowserColumnType column, SortType sort,
                              const NameCollation& names) {
  if (entries.empty() || column == FileBrowserColumnType::Image) return;
  // A stable sort: the same order as an insertion sort by adjacent swaps, in n log n.
  std::stable_sort(entries.begin(), entries.end(), [&](const engine::FileSystemEntry& a, const engine::FileSystemEntry& b) {
    // Strictly below 0, so equal entries count as neither before the other, which std::stable_sort
    // requires.
    return Compare(a, b, column, sort, names) < 0;
  });
}

}  // namespace melodeck
