#pragma once

#include <vector>

#include "engine/io/FileSystemEntry.h"
#include "io/filebrowser/FileBrowserColumnType.h"
#include "io/filebrowser/NameCollation.h"
#include "io/filebrowser/SortType.h"

namespace melodeck {

// The order of the file browser's entries by a column and a direction. Any direction but
// Ascending reverses; equal entries keep their listing order.
class FileBrowserSorting {
 public:
  // Below, at or above 0 as `a` goes before, with or after `b`.
  [[nodiscard]] static int Compare(const engine::FileSystemEntry& a, const engine::FileSystemEntry& b, FileBrowserColumnType column,
                                   SortType sort, const NameCollation& names);
  // Nothing happens for an empty list or the image column.
  static void Sort(std::vector<engine::FileSystemEntry>& entries, FileBrowserColumnType column, SortType sort,
                   const NameCollation& names);
};

}  // namespace melodeck
