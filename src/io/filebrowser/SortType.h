/*
 * Names the sort states; a zero-initialised value means no sort.
 */
#pragma once

namespace melodeck {

enum class SortType { None = 0, Ascending = 1, Descending = 2 };

}  // namespace melodeck
